#include "platform/database/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/calendar.h"
#include "runtime/code_page.h"

namespace store::platform {
namespace {

// ODBC's texts are unsigned, and never const even where it only reads them.
SQLCHAR* odbc_text(const std::string& text) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

SQLWCHAR* odbc_text(const std::u16string& text) {
  return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.c_str()));
}

std::u16string wide(const std::string& utf8) {
  if (auto converted = utf8_to_utf16(utf8)) return *std::move(converted);
  throw SqlError("the login or its password is not UTF-8");
}

// ODBC passes a numeric attribute in place of a pointer.
SQLPOINTER odbc_number(std::uintptr_t number) { return std::bit_cast<SQLPOINTER>(number); }

class Handle {
 public:
  Handle(SQLSMALLINT kind, const Handle* parent) : kind_(kind) {
    const SQLRETURN status =
        SQLAllocHandle(kind, parent != nullptr ? parent->get() : nullptr, &handle_);
    if (parent != nullptr) parent->check(status);
    if (!SQL_SUCCEEDED(status)) throw SqlError("cannot start ODBC");
  }
  ~Handle() {
    if (kind_ == SQL_HANDLE_DBC) {
      // Both do nothing to a connection that was never made.
      SQLEndTran(kind_, handle_, SQL_ROLLBACK);
      SQLDisconnect(handle_);
    }
    SQLFreeHandle(kind_, handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  SQLHANDLE get() const { return handle_; }

  // Throws the driver's message for a failure. False if the status says that there is no data.
  bool check(SQLRETURN status) const {
    if (status == SQL_NO_DATA) return false;
    if (SQL_SUCCEEDED(status)) return true;
    // The narrow call would garble the message, and a password in it would then go unnoticed.
    std::array<SQLWCHAR, SQL_SQLSTATE_SIZE + 1> state{};
    std::array<SQLWCHAR, 2048> message{};
    SQLINTEGER code = 0;
    SQLSMALLINT size = 0;
    SQLGetDiagRecW(kind_, handle_, 1, state.data(), &code, message.data(), message.size(), &size);
    const auto text = utf16_to_utf8(std::u16string(message.begin(), std::ranges::find(message, 0)));
    throw SqlError(size > 0 && text ? *text : "the ODBC driver failed");
  }

 private:
  SQLSMALLINT kind_;
  SQLHANDLE handle_ = nullptr;
};

// One run of a statement. Freeing its handle closes its cursor.
class Statement {
 public:
  Statement(const Handle& connection, const std::string& text, std::span<const SqlInput> inputs)
      : bound_(inputs.size()), handle_(SQL_HANDLE_STMT, &connection) {
    handle_.check(SQLPrepare(handle_.get(), odbc_text(text), SQL_NTS));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      std::visit([&](const auto& value) { bind(i, value); }, inputs[i]);
    }
    handle_.check(SQLExecute(handle_.get()));
  }

  // Always asked for: FreeTDS answers "no data" both to no rows and to an unknown number of them.
  std::int64_t rows_changed() const {
    SQLLEN count = -1;
    handle_.check(SQLRowCount(handle_.get(), &count));
    // Taken for "some" it would lose a write, and taken for "none" repeat one.
    if (count < 0) throw SqlError("the server does not say how many rows were changed");
    return count;
  }

  std::optional<SqlRow> first_row() const {
    SQLSMALLINT columns = 0;
    handle_.check(SQLNumResultCols(handle_.get(), &columns));
    if (!handle_.check(SQLFetch(handle_.get()))) return std::nullopt;
    SqlRow row;
    for (SQLUSMALLINT number = 1; number <= columns; ++number) row.push_back(column(number));
    return row;
  }

 private:
  // What the driver reads when the statement runs.
  struct Bound {
    SQLLEN size = 0;
    SQLBIGINT number = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
  };

  void bind(std::size_t i, SQLSMALLINT c_type, SQLSMALLINT sql_type, SQLULEN width,
            SQLSMALLINT decimals, void* value) {
    handle_.check(SQLBindParameter(handle_.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                   c_type, sql_type, width, decimals, value,
                                   std::max<SQLLEN>(bound_[i].size, 0), &bound_[i].size));
  }

  void bind(std::size_t i, std::monostate /*null*/) {
    bound_[i].size = SQL_NULL_DATA;
    bind(i, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr);
  }

  void bind(std::size_t i, std::int64_t number) {
    bound_[i].number = number;
    bind(i, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &bound_[i].number);
  }

  void bind(std::size_t i, const std::string& text) {
    constexpr std::size_t longest_nvarchar = 4000;
    bound_[i].size = std::ssize(text);
    bind(i, SQL_C_CHAR, text.size() <= longest_nvarchar ? SQL_WVARCHAR : SQL_WLONGVARCHAR,
         std::max(text.size(), longest_nvarchar), 0, odbc_text(text));
  }

  void bind(std::size_t i, LocalTime moment) {
    const CalendarFields f = to_fields(moment);
    const auto word = [](int number) { return static_cast<SQLUSMALLINT>(number); };
    bound_[i].timestamp = {static_cast<SQLSMALLINT>(f.year),
                           word(f.month),
                           word(f.day),
                           word(f.hour),
                           word(f.minute),
                           word(f.second),
                           static_cast<SQLUINTEGER>(f.millisecond) * 1'000'000};
    bind(i, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP,
         std::string_view("yyyy-mm-dd hh:mm:ss.fff").size(), 3, &bound_[i].timestamp);
  }

  // A long value arrives in pieces.
  std::optional<std::string> column(SQLUSMALLINT number) const {
    std::string text;
    for (;;) {
      std::array<char, 4096> piece{};
      SQLLEN left = 0;
      const SQLRETURN status =
          SQLGetData(handle_.get(), number, SQL_C_CHAR, piece.data(), piece.size(), &left);
      if (!handle_.check(status)) return text;
      if (left == SQL_NULL_DATA) return std::nullopt;
      text += piece.data();
      if (status == SQL_SUCCESS) return text;
    }
  }

  std::vector<Bound> bound_;
  Handle handle_;
};

class OdbcConnection final : public Connection {
 public:
  OdbcConnection(const std::string& connection_string, const std::string& database) {
    environment_.check(
        SQLSetEnvAttr(environment_.get(), SQL_ATTR_ODBC_VERSION, odbc_number(SQL_OV_ODBC3), 0));
    const Handle& handle = connection_.emplace(SQL_HANDLE_DBC, &environment_);
    // The wide calls, because FreeTDS reads a narrow connection string as Latin-1.
    if (!handle.check(SQLDriverConnectW(handle.get(), nullptr, odbc_text(wide(connection_string)),
                                        SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
      throw SqlError("the driver made no connection");
    }
    handle.check(SQLSetConnectAttrW(handle.get(), SQL_ATTR_CURRENT_CATALOG,
                                    odbc_text(wide(database)), SQL_NTS));
    handle.check(
        SQLSetConnectAttr(handle.get(), SQL_ATTR_AUTOCOMMIT, odbc_number(SQL_AUTOCOMMIT_OFF), 0));
  }

  std::optional<SqlRow> select(const std::string& statement,
                               std::span<const SqlInput> inputs) override {
    try {
      auto row = Statement(*connection_, statement, inputs).first_row();
      end_query();
      return row;
    } catch (const SqlError&) {
      end_query();
      throw;
    }
  }

  std::int64_t change(const std::string& statement, std::span<const SqlInput> inputs) override {
    has_changes_ = true;
    return Statement(*connection_, statement, inputs).rows_changed();
  }

  void commit() override { end_transaction(SQL_COMMIT); }
  void rollback() override { end_transaction(SQL_ROLLBACK); }

 private:
  // Under manual commit a query opens a transaction too, which must not stay to hold locks. If it
  // cannot be ended, the query's own row or error still stands.
  void end_query() {
    if (!has_changes_) SQLEndTran(SQL_HANDLE_DBC, connection_->get(), SQL_ROLLBACK);
  }

  void end_transaction(SQLSMALLINT how) {
    connection_->check(SQLEndTran(SQL_HANDLE_DBC, connection_->get(), how));
    has_changes_ = false;
  }

  Handle environment_{SQL_HANDLE_ENV, nullptr};
  std::optional<Handle> connection_;
  bool has_changes_ = false;
};

}  // namespace

std::string odbc_escaped(const std::string& value) {
  const bool is_plain = value.find_first_of("[]{}(),;?*=!@") == std::string::npos &&
                        !value.starts_with(' ') && !value.ends_with(' ');
  if (is_plain) return value;
  std::string braced = "{";
  for (const char byte : value) braced.append(byte == '}' ? 2 : 1, byte);
  return braced + '}';
}

std::unique_ptr<Connection> open_odbc(const std::string& data_source, const Login& login,
                                      const std::string& password) {
  try {
    // Without the last semicolon FreeTDS takes a closing brace for part of the value.
    return std::make_unique<OdbcConnection>(
        "DSN=" + odbc_escaped(data_source) + ";UID=" + odbc_escaped(login.name) +
            ";PWD=" + odbc_escaped(password) + ";APP=" + odbc_escaped(login.program) + ";",
        login.database);
  } catch (const SqlError& error) {
    // A driver may quote the connection string, and a narrow one garbles the password as it does.
    // Blanking out a word would let a reader guess it.
    std::string reason = error.what();
    const auto quotes = [&](const std::string& text) {
      return reason.find(text) != std::string::npos;
    };
    if (!password.empty() &&
        (quotes("PWD=") || quotes(password) || quotes(odbc_escaped(password)))) {
      reason = "the driver's message is withheld, because it might show the password";
    }
    throw SqlError("cannot connect to the data source " + data_source + ": " + reason);
  }
}

}  // namespace store::platform
