#include "runtime/error.h"

#include "runtime/context.h"

namespace store {
namespace {

const char* meaning(RuntimeError error) {
  switch (error) {
    case RuntimeError::division_by_zero: return "division by zero";
    case RuntimeError::null_object_reference: return "null object reference";
    case RuntimeError::index_out_of_range: return "array index out of range";
    case RuntimeError::null_index: return "null array index";
    case RuntimeError::double_overflow: return "double overflow";
  }
  return "unknown";
}

}  // namespace

Failure::Failure(const std::string& reason) : std::runtime_error(reason) {}

Failure::Failure(RuntimeError error)
    : std::runtime_error("runtime error " + std::to_string(static_cast<int>(error)) + ": " +
                         meaning(error)),
      error_(error) {}

int rt_raise(RuntimeError error) {
  const auto& may_go_on = Context::current().may_go_on;
  return may_go_on && may_go_on(error) ? 1 : 0;
}

void raise_error(RuntimeError error) {
  if (rt_raise(error) == 0) throw Failure(error);
}

}  // namespace store
