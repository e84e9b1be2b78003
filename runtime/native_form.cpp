#include "runtime/native_form.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/type_of.h"

namespace store {
namespace {

template <class Datum>
using Native = std::conditional_t<std::is_same_v<Datum, bool>, std::int32_t, Datum>;

// Hands `action` a number, boolean or char as what it is.
template <class Action>
void visit_number(const Variable& variable, Action action) {
  variable.visit([&]<class Datum>(Nullable<Datum>& number) {
    if constexpr (std::is_arithmetic_v<Datum>) {
      action(number);
    } else {
      throw Failure("a " + describe(variable.type()) + " has no native form here");
    }
  });
}

// A number is aligned to its size, and a structure or array like its widest number.
std::size_t alignment_of(const Variable& variable) {
  std::size_t alignment = 1;
  if (variable.type().is_simple()) {
    visit_number(variable,
                 [&]<class Datum>(Nullable<Datum>&) { alignment = sizeof(Native<Datum>); });
    return alignment;
  }
  if (!variable.type().is_array() && variable.type().flags != flag::instance) {
    throw Failure("an object has no native form");
  }
  for (const Variable& member : variable.members()) {
    alignment = std::max(alignment, alignment_of(member));
  }
  return alignment;
}

std::size_t round_up(std::size_t offset, std::size_t alignment) {
  return (offset + alignment - 1) & ~(alignment - 1);
}

// Lays `variable` out from `offset` on, and hands `action` each number in it with its own offset.
// Returns the offset behind it.
template <class Action>
std::size_t lay_out(const Variable& variable, std::size_t offset, const Action& action) {
  if (variable.type().is_simple()) {
    visit_number(variable, [&]<class Datum>(Nullable<Datum>& number) {
      offset = round_up(offset, sizeof(Native<Datum>));
      action(number, offset);
      offset += sizeof(Native<Datum>);
    });
    return offset;
  }
  const std::size_t alignment = alignment_of(variable);
  offset = round_up(offset, alignment);
  for (const Variable& member : variable.members()) offset = lay_out(member, offset, action);
  return round_up(offset, alignment);
}

bool is_text(const Variable& variable) {
  return variable.type().code == TypeCode::string && variable.type().is_simple();
}

}  // namespace

void NativeForm::copy_from(const Variable& variable) {
  bytes_.clear();
  if (is_text(variable)) {
    const String& text = variable.as<String>();
    if (text.is_null()) return;
    bytes_.assign((*text).bytes().begin(), (*text).bytes().end());
    bytes_.push_back(0);
    return;
  }
  bytes_.resize(lay_out(variable, 0, [this]<class Datum>(Nullable<Datum>& number, std::size_t at) {
    const Native<Datum> native = *number;
    bytes_.resize(at + sizeof native);
    std::memcpy(&bytes_[at], &native, sizeof native);
  }));
}

void NativeForm::copy_to(const Variable& variable) const {
  if (is_text(variable)) {
    if (!bytes_.empty()) variable.as<String>() = Text({bytes_.data(), bytes_.size()});
    return;
  }
  lay_out(variable, 0, [this]<class Datum>(Nullable<Datum>& number, std::size_t at) {
    Native<Datum> native;
    std::memcpy(&native, &bytes_[at], sizeof native);
    number = static_cast<Datum>(native);
  });
}

}  // namespace store
