// Steps on binary-digit texts that more than one routine takes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "runtime/text_operations.h"

namespace store {

// For an ASCII `start`, the test rt_left(text, n) == start.
template <std::size_t Size>
bool begins_with(const String& text, const char (&start)[Size]) {
  const std::string_view bytes = (*text).bytes();
  return bytes.size() >= Size - 1 && std::memcmp(bytes.data(), start, Size - 1) == 0;
}

// The digits of a number written by of_binary, without its "-".
inline String without_sign(const String& number) {
  return rt_mid(number, begins_with(number, "-") ? 2 : 1, the_rest);
}

// Adds one: the last "0" becomes "1" and every "1" behind it "0". Digits that are all "1" grow by
// one place, and no digits stay none.
inline String incremented(const String& digits) {
  if (rt_len(digits) == 0) return digits;
  const Long last_zero = rt_lastpos(digits, "0");
  return rt_concat(rt_left(digits, last_zero - 1), "1", rt_fill("0", rt_len(digits) - last_zero));
}

}  // namespace store
