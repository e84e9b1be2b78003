#include "platform/database/embedded_connection.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/database/connection_list.h"
#include "platform/database/dialect.h"
#include "platform/database/sysprocesses.h"
#include "platform/folder_sync.h"
#include "platform/time_zone.h"
#include "runtime/calendar.h"

namespace store::platform {
namespace {

using namespace std::chrono_literals;

constexpr const char* new_installation = R"(
  CREATE TABLE t_sys_system (sys_var_id TEXT NOT NULL, sys_var_name TEXT, sys_var_value TEXT);
  CREATE INDEX t_sys_system_by_id ON t_sys_system (upper(ltrim(rtrim(sys_var_id))));
  INSERT INTO t_sys_system VALUES ('store_model', 'store_model', '0');
  CREATE TABLE t_bd_branch_info (branch_no TEXT NOT NULL PRIMARY KEY, trade_type TEXT);
  INSERT INTO t_bd_branch_info VALUES ('01', '1');
)";

// Failed queries give empty answers, so damage would otherwise pass for an empty shop. The
// application's other tables may be large, and are not looked at.
constexpr const char* find_damage = R"(
  SELECT 1 FROM main.sqlite_master own, pragma_integrity_check(own.name)
  WHERE own.name IN ('t_sys_system', 't_bd_branch_info') AND integrity_check <> 'ok'
)";

// These live in the connection's memory, not in the file.
constexpr const char* server_catalogue = R"(
  PRAGMA temp_store = MEMORY;
  CREATE TEMP VIEW sysobjects AS SELECT name, type FROM main.sqlite_master;
  ATTACH ':memory:' AS master;
  CREATE VIRTUAL TABLE master.sysprocesses USING open_connections;
  CREATE TABLE master.sysdatabases (dbid INTEGER, name TEXT);
)";

void getdate(sqlite3_context* result, int /*count*/, sqlite3_value** /*arguments*/) noexcept {
  const std::string now = format_timestamp(to_local(machine_time()));
  sqlite3_result_text(result, now.c_str(), -1, SQLITE_TRANSIENT);
}

// Tries again at short, even intervals. SQLite's own waiting backs off further and further, which
// lets a workstation that writes all the time starve the others.
int wait_while_busy(void* /*data*/, int attempts) {
  constexpr auto interval = 1ms;
  if (attempts * interval >= 10s) return 0;
  std::this_thread::sleep_for(interval);
  return 1;
}

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
// A statement in use. Resetting it gives up its read lock.
using Running = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)>;

class EmbeddedConnection final : public Connection {
 public:
  EmbeddedConnection(const std::filesystem::path& file, const Login& login) {
    open(file);
    if (!has_tables()) install();
    // Links are resolved in this name, so every way to the file leads to one list.
    connections_.emplace(sqlite3_db_filename(database_.get(), "main"), login);
    imitate_server(login.database);
  }

  std::optional<SqlRow> select(const std::string& statement,
                               std::span<const SqlInput> inputs) override {
    const Running query = start(statement, inputs);
    if (!step(query)) return std::nullopt;
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(query.get()); ++column) {
      const auto* const text =
          reinterpret_cast<const char*>(sqlite3_column_text(query.get(), column));
      row.push_back(text != nullptr ? std::optional<std::string>(text) : std::nullopt);
    }
    return row;
  }

  // The write lock is taken before anything is read and held to the end of the transaction, so no
  // other workstation can add a row between an UPDATE that found none and the INSERT.
  std::int64_t change(const std::string& statement, std::span<const SqlInput> inputs) override {
    if (!in_transaction()) execute("BEGIN IMMEDIATE");
    const std::int64_t before = sqlite3_total_changes64(database_.get());
    step(start(statement, inputs));
    // sqlite3_changes64 keeps its old answer after a statement that cannot change rows.
    return sqlite3_total_changes64(database_.get()) == before ? 0
                                                              : sqlite3_changes64(database_.get());
  }

  void commit() override {
    if (in_transaction()) execute("COMMIT");
  }

  void rollback() override {
    if (in_transaction()) execute("ROLLBACK");
  }

 private:
  void open(const std::filesystem::path& file) {
    // SQLite takes a file of one byte for an empty one, and would write over it.
    std::error_code unknown_size;
    if (file_size(file, unknown_size) == 1) throw SqlError(sqlite3_errstr(SQLITE_NOTADB));

    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(absolute(file).c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(opened);
    check(status);
    check(sqlite3_busy_handler(opened, wait_while_busy, nullptr));
    if (select(find_damage, {})) throw SqlError("the file is damaged");
    // A commit ends by removing the journal, which a power cut can undo until the folder is synced.
    // EXTRA does that, but would fail every commit where a folder cannot be synced.
    if (sync_folder_of(sqlite3_db_filename(opened, "main"))) execute("PRAGMA synchronous = EXTRA");
  }

  bool has_tables() { return select("SELECT 1 FROM main.sqlite_master", {}).has_value(); }

  void install() {
    execute("BEGIN IMMEDIATE");
    if (!has_tables()) execute(new_installation);  // unless another process was quicker
    commit();
  }

  void imitate_server(const std::string& database_name) {
    check(sqlite3_create_function(database_.get(), "getdate", 0, SQLITE_UTF8, nullptr, getdate,
                                  nullptr, nullptr));
    check(sqlite3_create_module(database_.get(), "open_connections", &sysprocesses_module(),
                                &*connections_));
    execute(server_catalogue);
    const std::array<SqlInput, 2> row{std::int64_t{embedded_dbid}, database_name};
    step(start("INSERT INTO master.sysdatabases VALUES (?, ?)", row));
  }

  bool in_transaction() const { return sqlite3_get_autocommit(database_.get()) == 0; }

  void check(int status) const {
    if (status != SQLITE_OK) throw SqlError(sqlite3_errmsg(database_.get()));
  }

  void execute(const char* statements) {
    check(sqlite3_exec(database_.get(), statements, nullptr, nullptr, nullptr));
  }

  sqlite3_stmt* prepared(const std::string& statement) {
    auto found = statements_.find(statement);
    if (found == statements_.end()) {
      sqlite3_stmt* made = nullptr;
      check(sqlite3_prepare_v2(database_.get(), to_sqlite_dialect(statement).c_str(), -1, &made,
                               nullptr));
      found = statements_.emplace(statement, Statement(made, sqlite3_finalize)).first;
    }
    return found->second.get();
  }

  Running start(const std::string& statement, std::span<const SqlInput> inputs) {
    Running running(prepared(statement), sqlite3_reset);
    int number = 0;
    for (const SqlInput& input : inputs) {
      ++number;
      check(
          std::visit([&](const auto& value) { return bind(running.get(), number, value); }, input));
    }
    return running;
  }

  static int bind(sqlite3_stmt* to, int number, std::monostate /*null*/) {
    return sqlite3_bind_null(to, number);
  }
  static int bind(sqlite3_stmt* to, int number, std::int64_t value) {
    return sqlite3_bind_int64(to, number, value);
  }
  static int bind(sqlite3_stmt* to, int number, const std::string& text) {
    return sqlite3_bind_text64(to, number, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  static int bind(sqlite3_stmt* to, int number, LocalTime moment) {
    return bind(to, number, format_timestamp(moment));
  }

  // Whether there is a row.
  bool step(const Running& running) const {
    const int status = sqlite3_step(running.get());
    if (status != SQLITE_ROW && status != SQLITE_DONE) check(status);
    return status == SQLITE_ROW;
  }

  std::optional<ConnectionList> connections_;
  Database database_{nullptr, sqlite3_close};
  std::unordered_map<std::string, Statement> statements_;
};

}  // namespace

std::unique_ptr<Connection> open_embedded(const std::filesystem::path& file, const Login& login) {
  try {
    return std::make_unique<EmbeddedConnection>(file, login);
  } catch (const SqlError& error) {
    throw SqlError("cannot open the database " + file.string() + ": " + error.what());
  }
}

}  // namespace store::platform
