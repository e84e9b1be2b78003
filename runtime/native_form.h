// Variables in the form that C code reads and writes.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/type.h"

namespace store {

// The native copy of one variable. It can be used again, and then seldom allocates.
class NativeForm {
 public:
  // Fails for a type that has no native form.
  void copy_from(const Variable& variable);
  // Brings back whatever is in the copy now. A text ends at its first byte 0.
  void copy_to(const Variable& variable) const;

  // Null for a null text.
  void* address() { return bytes_.empty() ? nullptr : bytes_.data(); }

 private:
  std::vector<char> bytes_;
};

}  // namespace store
