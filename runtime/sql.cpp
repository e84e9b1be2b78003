/*
 * Runs embedded SQL through a transaction's connection and reports the outcome in the
 * transaction's own fields. A statement first has its markers put in and counted against the
 * inputs, then goes to the connection inside run(), which turns an SqlError into a result code and
 * text. Column text is converted from UTF-8 to the active code page on the way in, and inputs are
 * converted the other way.
 */
#include "runtime/sql.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "runtime/calendar.h"
#include "runtime/code_page.h"

namespace store {
namespace {

// The statement with a ? for each ' '. Other literals stay as they are.
std::string with_markers(std::string_view statement, const SqlInputs& inputs) {
  constexpr std::size_t none = std::string_view::npos;
  std::string marked;
  marked.reserve(statement.size());
  std::size_t markers = 0;
  std::string_view rest = statement;
  // Copies the statement literal by literal. For example, a = ' ' and b = 'x''y' becomes a = ? and
  // b = 'x''y', with one marker, so exactly one input is expected.
  for (std::size_t open = rest.find('\''); open != none; open = rest.find('\'')) {
    std::size_t close = rest.find('\'', open + 1);
    // Two quotes in a row stand for a quote inside the literal, so the search steps over both.
    while (close != none && rest.substr(close).starts_with("''"))
      close = rest.find('\'', close + 2);
    // A literal that is never closed is left alone and added with the rest of the statement at the
    // end.
    if (close == none) break;
    const std::string_view literal = rest.substr(open, close + 1 - open);
    const bool is_marker = literal == "' '";
    marked.append(rest.substr(0, open)).append(is_marker ? "?" : literal);
    markers += is_marker ? 1 : 0;
    rest.remove_prefix(close + 1);
  }
  // A Failure and not an SqlError: run() lets it through, so a mismatch fails the routine instead
  // of setting sqlcode.
  if (markers != inputs.values().size()) {
    throw Failure("the inputs do not match the statement " + std::string(statement));
  }
  return marked.append(rest);
}

// The defaults describe a success that touched no rows, which is what commit and rollback report.
struct Outcome {
  std::int32_t code = sql_ok;
  std::int64_t rows = 0;
};

// The fields are written only after the operation ends. An SqlError, a missing connection
// included, becomes sql_error with its message; any other exception leaves the previous values in
// place.
template <class Operation>
void run(const Transaction& through, Operation operation) {
  transaction& state = *through.operator->();
  Outcome outcome;
  Text error_text;
  try {
    if (!state.connection) throw SqlError("the transaction is not connected");
    outcome = operation(*state.connection);
  } catch (const SqlError& error) {
    outcome.code = sql_error;
    error_text = Text(from_stored_utf8(error.what(), active_code_page()));
  }
  constexpr std::int64_t most_rows = std::numeric_limits<std::int32_t>::max();
  state.sqlcode = outcome.code;
  // Limits the count to what a long can hold: 3000000000 rows are reported as 2147483647.
  state.sqlnrows = static_cast<std::int32_t>(std::min(outcome.rows, most_rows));
  // Still empty after a success, which clears the message of an earlier error.
  state.sqlerrtext = error_text;
}

void read(const std::string& column, String& output) {
  output = Text(from_stored_utf8(column, active_code_page()));
}

void read(const std::string& column, Long& output) {
  std::int32_t number = 0;
  const char* const end = column.data() + column.size();
  const auto [stop, error] = std::from_chars(column.data(), end, number);
  // The whole column must be a number in range: an empty column, 12a and 2147483648 all fail here,
  // before the output is touched.
  if (error != std::errc() || stop != end) throw SqlError("the column holds no long");
  output = number;
}

void read(const std::string& column, DateTime& output) {
  const auto moment = parse_timestamp(column);
  if (!moment) throw SqlError("the column holds no datetime");
  output = *moment;
}

template <class Output>
void select(const Transaction& through, std::string_view statement, const SqlInputs& inputs,
            Output& output) {
  run(through, [&](Connection& connection) {
    const auto row = connection.select(with_markers(statement, inputs), inputs.values());
    // Returns before the output is touched, so the caller's variable keeps its old value and only
    // sqlcode tells that no row came.
    if (!row) return Outcome{.code = sql_no_row};
    if (row->size() != 1) throw Failure("expected one column from " + std::string(statement));
    // A row whose column is null still counts as a row: the output becomes null and sqlcode is
    // sql_ok.
    if (const auto& column = row->front()) {
      read(*column, output);
    } else {
      output = null;
    }
    return Outcome{.rows = 1};
  });
}

}  // namespace

SqlInput SqlInputs::to_input(const String& text) {
  // A null becomes an empty SqlInput, which keeps it distinct from an empty text.
  return text.is_null() ? SqlInput() : to_stored_utf8((*text).bytes(), active_code_page());
}
SqlInput SqlInputs::to_input(Long number) {
  return number.is_null() ? SqlInput() : std::int64_t{*number};
}
SqlInput SqlInputs::to_input(DateTime moment) { return moment.is_null() ? SqlInput() : *moment; }

void rt_sql_select(const Transaction& through, std::string_view statement, const SqlInputs& inputs,
                   String& output) {
  select(through, statement, inputs, output);
}
void rt_sql_select(const Transaction& through, std::string_view statement, const SqlInputs& inputs,
                   Long& output) {
  select(through, statement, inputs, output);
}
void rt_sql_select(const Transaction& through, std::string_view statement, const SqlInputs& inputs,
                   DateTime& output) {
  select(through, statement, inputs, output);
}

// Does not use sql_no_row: when the connection reports 0 changed rows, sqlcode is still sql_ok,
// and only sqlnrows shows that nothing matched.
void rt_sql_update(const Transaction& through, std::string_view statement,
                   const SqlInputs& inputs) {
  run(through, [&](Connection& connection) {
    return Outcome{.rows = connection.change(with_markers(statement, inputs), inputs.values())};
  });
}

void rt_sql_insert(const Transaction& through, std::string_view statement,
                   const SqlInputs& inputs) {
  rt_sql_update(through, statement, inputs);
}

// Sets sqlnrows to 0 as well, so a caller that needs the count of its last update must read it
// before committing.
void rt_commit(const Transaction& through) {
  run(through, [](Connection& connection) {
    connection.commit();
    return Outcome();
  });
}

// Overwrites sqlcode and sqlerrtext with its own outcome, so an error that led to the rollback has
// to be copied first.
void rt_rollback(const Transaction& through) {
  run(through, [](Connection& connection) {
    connection.rollback();
    return Outcome();
  });
}

}  // namespace store
