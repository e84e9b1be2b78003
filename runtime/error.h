// How a call fails, and the five runtime errors that a routine may be allowed to survive.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace store {

enum class RuntimeError : std::uint16_t {
  division_by_zero = 20501,
  null_object_reference = 20502,
  index_out_of_range = 20503,
  null_index = 20508,
  double_overflow = 20525,
};

// Why a call gives no result. Inside a routine it travels as an exception; at the routine's edge
// it becomes the answer 0 and the context's pending error, and the caller throws it again.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& reason);
  explicit Failure(RuntimeError error);

  // Empty for a failure that is none of the five, such as a library that cannot be loaded.
  std::optional<RuntimeError> error() const { return error_; }

 private:
  std::optional<RuntimeError> error_;
};

// Reports the error to the application. 0: the routine must stop. Non-zero: it may go on without
// the operation that raised the error.
int rt_raise(RuntimeError error);

// Raises the error, and returns only if the routine may go on.
void raise_error(RuntimeError error);

}  // namespace store
