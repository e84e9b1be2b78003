// Conversions between numbers, and the arithmetic that can raise a runtime error.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/error.h"
#include "runtime/nullable.h"

namespace store {

// A whole number as another type. A narrower one keeps the low bits.
template <class To, WholeNumber From>
constexpr To convert(Nullable<From> number) {
  return unless_null<To>([](From n) { return static_cast<typename To::Datum>(n); }, number);
}

// Drops the fraction and keeps the low 32 bits. Null for what is no finite number.
inline Long rt_long(Double number) {
  if (number.is_null() || !std::isfinite(*number)) return null;
  const double reduced = std::abs(*number) < 0x1p32 ? *number : std::fmod(*number, 0x1p32);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(reduced));
}

// Reads decimal digits and keeps the low 32 bits. Null for any other text.
inline Long rt_long(const String& digits) {
  if (digits.is_null() || (*digits).empty()) return null;
  Long number = 0;
  for (const char digit : (*digits).bytes()) {
    if (digit < '0' || digit > '9') return null;
    number = number * 10 + (digit - '0');
  }
  return number;
}

inline Integer rt_int(Double number) { return convert<Integer>(rt_long(number)); }
inline Integer rt_int(const String& digits) { return convert<Integer>(rt_long(digits)); }

namespace detail {

inline Double checked_for_overflow(double result) {
  constexpr std::uint64_t overflow_pattern = 0x7FEFFFFFFFFFFFFB;
  if (std::bit_cast<std::uint64_t>(result) == overflow_pattern) {
    raise_error(RuntimeError::double_overflow);
  }
  return result;
}

}  // namespace detail

inline Double operator*(Double a, Double b) {
  if (a.is_null() || b.is_null()) return null;
  return detail::checked_for_overflow(*a * *b);
}

// A division by zero that the routine survives gives 0.
inline Double operator/(Double dividend, Double divisor) {
  if (divisor == 0.0) {
    raise_error(RuntimeError::division_by_zero);
    return dividend.is_null() ? dividend : 0.0;
  }
  if (dividend.is_null() || divisor.is_null()) return null;
  return detail::checked_for_overflow(*dividend / *divisor);
}

}  // namespace store
