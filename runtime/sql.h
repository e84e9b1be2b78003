// Embedded SQL: the transaction object and the statements that run through it.
//
// Each ' ' in a statement takes the next input, as a bound parameter. Every operation sets the
// transaction's result code, row count and error text afresh, and changes outputs only when it
// succeeds. A statement that does not match its inputs or outputs fails the routine.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/connection.h"
#include "runtime/object.h"

namespace store {

inline constexpr std::int32_t sql_ok = 0;
inline constexpr std::int32_t sql_no_row = 100;
inline constexpr std::int32_t sql_error = -1;

struct transaction {
  static constexpr NamedType type{"transaction", 1, NamedType::object};

  String database;
  String logid;
  Long sqlcode;
  Long sqlnrows;
  String sqlerrtext;
  auto fields() { return std::tie(database, logid, sqlcode, sqlnrows, sqlerrtext); }

  // Without one, every statement ends in sql_error.
  std::shared_ptr<Connection> connection;
};

using Transaction = ObjectRef<transaction>;

// The inputs of a statement, written as a list in braces.
class SqlInputs {
 public:
  template <class... T>
  SqlInputs(const Nullable<T>&... inputs) : inputs_{to_input(inputs)...} {}
  std::span<const SqlInput> values() const { return inputs_; }

 private:
  static SqlInput to_input(const String& text);
  static SqlInput to_input(Long number);
  static SqlInput to_input(DateTime moment);

  std::vector<SqlInput> inputs_;
};

// A singleton SELECT of one column: the first row's value goes into `output`.
void rt_sql_select(const Transaction& through, std::string_view statement, const SqlInputs& inputs,
                   String& output);
void rt_sql_select(const Transaction& through, std::string_view statement, const SqlInputs& inputs,
                   Long& output);
void rt_sql_select(const Transaction& through, std::string_view statement, const SqlInputs& inputs,
                   DateTime& output);

void rt_sql_update(const Transaction& through, std::string_view statement, const SqlInputs& inputs);
void rt_sql_insert(const Transaction& through, std::string_view statement, const SqlInputs& inputs);

// These end the whole transaction.
void rt_commit(const Transaction& through);
void rt_rollback(const Transaction& through);

}  // namespace store
