// The runtime's simple types. Every one of them may be null, and null spreads: arithmetic on null
// gives null, and a comparison with null is not met, and neither is its opposite.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "runtime/text.h"

namespace store {

struct Null {};
inline constexpr Null null;

using LocalDay = std::chrono::local_days;
using TimeOfDay = std::chrono::milliseconds;  // since midnight
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

// What a variable holds before anything is assigned to it.
template <class T>
constexpr T initial_datum() {
  if constexpr (std::same_as<T, LocalDay> || std::same_as<T, LocalTime>) {
    return LocalDay(std::chrono::year(1900) / 1 / 1);
  } else {
    return T();
  }
}

template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// A structure, or the instance variables of a class. `fields()` ties them in declaration order.
template <class T>
concept Record = requires(T record) {
  record.fields();
};

// Raises the null object reference error. If the routine may go on, gives a record whose fields
// read as null and forget what is written to them.
template <Record R>
R* missing_record();

template <class T>
class Nullable {
 public:
  using Datum = T;

  constexpr Nullable() : datum_(initial_datum<T>()) {}
  constexpr Nullable(Null) : datum_(initial_datum<T>()), is_null_(true) {}
  constexpr Nullable(const T& datum) : datum_(datum) {}
  template <std::size_t Size>
  requires std::same_as<T, Text>
  constexpr Nullable(const char (&literal)[Size]) : datum_(literal) {}

  constexpr bool is_null() const { return is_null_; }
  // For null, the type's initial value.
  constexpr const T& operator*() const { return datum_; }
  const T* operator->() const requires Record<T> {
    return is_null_ ? missing_record<T>() : &datum_;
  }

  // A condition is met only when it is true: `if (!x)` is no `else` to `if (x)`.
  constexpr explicit operator bool() const requires std::same_as<T, bool> { return datum_; }
  constexpr Nullable operator!() const requires std::same_as<T, bool> {
    return is_null_ ? *this : Nullable(!datum_);
  }

  using Test = Nullable<bool>;
  friend constexpr Test operator==(const Nullable& a, const Nullable& b) {
    return test(a, b, std::equal_to());
  }
  friend constexpr Test operator!=(const Nullable& a, const Nullable& b) {
    return test(a, b, std::not_equal_to());
  }
  friend constexpr Test operator<(const Nullable& a, const Nullable& b) {
    return test(a, b, std::less());
  }
  friend constexpr Test operator<=(const Nullable& a, const Nullable& b) {
    return test(a, b, std::less_equal());
  }
  friend constexpr Test operator>(const Nullable& a, const Nullable& b) { return b < a; }
  friend constexpr Test operator>=(const Nullable& a, const Nullable& b) { return b <= a; }

  // Whole numbers wrap at their width.
  friend constexpr Nullable operator+(Nullable a, Nullable b) requires WholeNumber<T> {
    return wrap(a, b, std::plus());
  }
  friend constexpr Nullable operator-(Nullable a, Nullable b) requires WholeNumber<T> {
    return wrap(a, b, std::minus());
  }
  friend constexpr Nullable operator*(Nullable a, Nullable b) requires WholeNumber<T> {
    return wrap(a, b, std::multiplies());
  }

 private:
  static constexpr Test test(const Nullable& a, const Nullable& b, auto relation) {
    if (a.is_null_ || b.is_null_) return null;
    return relation(a.datum_, b.datum_);
  }

  static constexpr Nullable wrap(Nullable a, Nullable b, auto operation) {
    if (a.is_null_ || b.is_null_) return null;
    return static_cast<T>(
        operation(static_cast<std::uint32_t>(a.datum_), static_cast<std::uint32_t>(b.datum_)));
  }

  T datum_;
  bool is_null_ = false;
};

using Integer = Nullable<std::int16_t>;
using UInt = Nullable<std::uint16_t>;
using Long = Nullable<std::int32_t>;
using ULong = Nullable<std::uint32_t>;
using Double = Nullable<double>;
using Boolean = Nullable<bool>;
using Char = Nullable<char>;
using String = Nullable<Text>;
using Date = Nullable<LocalDay>;
using Time = Nullable<TimeOfDay>;
using DateTime = Nullable<LocalTime>;

template <class T>
constexpr bool rt_isnull(const Nullable<T>& value) {
  return value.is_null();
}

template <class T>
void rt_setnull(T& variable) {
  variable = null;
}

// A condition as a value to store: false where the condition is null.
constexpr Boolean is_met(Boolean condition) { return static_cast<bool>(condition); }

// `operation` of the operands' data; null if any operand is null.
template <class Result, class... T>
constexpr Result unless_null(auto operation, const Nullable<T>&... operands) {
  if ((operands.is_null() || ...)) return null;
  return operation(*operands...);
}

}  // namespace store
