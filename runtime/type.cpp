/*
 * Defines the members of Variable that are not in the header, and the type names that failure
 * messages show.
 */
#include "runtime/type.h"

#include "runtime/value.h"

namespace store {

std::string describe(const TypeIdentity& type) {
  return std::string(type.name) + (type.is_array() ? "[]" : "");
}

// Returning a Value needs the complete class, which type.h cannot include because value.h includes
// type.h.
Value Variable::load() const { return type_->load(storage_.get()); }

void Variable::refuse(const std::string& expected) const {
  throw Failure("expected " + expected + ", found " + describe(*type_));
}

}  // namespace store
