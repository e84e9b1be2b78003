// What the runtime needs of a database.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "runtime/nullable.h"

namespace store {

// An input of a statement: null, a whole number, a UTF-8 text or a date-time.
using SqlInput = std::variant<std::monostate, std::int64_t, std::string, LocalTime>;

// A row as its columns are written in UTF-8, date-times like "2008-03-05 09:05:07.250". A null
// column is empty.
using SqlRow = std::vector<std::optional<std::string>>;

// The database refused a statement, or cannot be reached.
class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Statements are in SQL Server's dialect, with a ? for each input. Every function may throw
// SqlError. Changes that have not been committed when the connection closes are lost.
class Connection {
 public:
  virtual ~Connection() = default;

  // The first row, if there is one. The query leaves no lock behind.
  virtual std::optional<SqlRow> select(const std::string& statement,
                                       std::span<const SqlInput> inputs) = 0;
  // Returns the number of rows changed.
  virtual std::int64_t change(const std::string& statement, std::span<const SqlInput> inputs) = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
};

}  // namespace store
