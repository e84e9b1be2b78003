// The runtime value: the form in which arguments and results cross the boundary.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include "runtime/nullable.h"
#include "runtime/type.h"

namespace store {

// A number, boolean, char, date, time or enumerated value: its datum fits a machine word.
template <class T>
concept Scalar = std::same_as<T, Nullable<typename T::Datum>> && !Record<typename T::Datum> &&
                 !std::same_as<T, String>;

class Value {
 public:
  // No value: the result of a call that has none.
  Value() = default;

  // A copy of `source`.
  template <class T>
  requires(!std::same_as<T, Value>) [[gnu::always_inline]] explicit Value(const T& source) {
    assign(source);
  }

  // The reference record for a by-reference argument.
  static Value reference_to(const Variable& variable) {
    Value value;
    value.datum_ = variable;
    value.code_ = variable.type().code;
    value.flags_ = variable.type().flags | flag::variable | flag::by_reference;
    return value;
  }

  TypeCode code() const { return code_; }
  Flags flags() const { return flags_; }
  bool empty() const { return code_ == TypeCode::none; }
  bool is_null() const { return (flags_ & flag::null) != 0; }
  bool is_reference() const { return (flags_ & flag::by_reference) != 0; }

  // Whether this is a value of the type, null or not, and no reference to one.
  [[gnu::always_inline]] bool holds(const Type& type) const {
    return code_ == type.code && (flags_ & ~flag::null) == type.flags &&
           (type.is_simple() || variable().is(type));
  }
  bool refers_to(const Type& type) const { return is_reference() && variable().is(type); }

  // Fails unless this holds a T.
  template <class T>
  [[gnu::always_inline]] T get() const {
    if (!holds(type_of<T>())) refuse(type_of<T>());
    if constexpr (Scalar<T>) {
      if (is_null()) return null;
      typename T::Datum datum;
      std::memcpy(static_cast<void*>(&datum), &std::get<Word>(datum_), sizeof datum);
      return datum;
    } else if constexpr (std::same_as<T, String>) {
      if (is_null()) return null;
      return std::get<Text>(datum_);
    } else {
      return variable().as<T>();
    }
  }

  // The variable that a reference designates.
  const Variable& variable() const { return std::get<Variable>(datum_); }

  template <class T>
  [[gnu::always_inline]] void assign(const T& source) {
    if constexpr (Scalar<T>) {
      Word word = 0;
      std::memcpy(&word, &*source, sizeof *source);
      datum_ = word;
    } else if constexpr (std::same_as<T, String>) {
      datum_ = *source;
    } else {
      datum_ = Variable::holding(source);
    }
    code_ = type_of<T>().code;
    flags_ = type_of<T>().flags;
    if constexpr (requires { source.is_null(); }) {
      if (source.is_null()) flags_ |= flag::null;
    }
  }

 private:
  using Word = std::uint64_t;

  [[noreturn]] static void refuse(const Type& expected) {
    throw Failure("expected a value of type " + describe(expected));
  }

  // An array, structure or object reference is held in a variable of the value's own.
  std::variant<Word, Text, Variable> datum_;
  Flags flags_ = 0;
  TypeCode code_ = TypeCode::none;
};

}  // namespace store
