// Steps on binary-digit texts that more than one routine takes.
#pragma once

#include "runtime/text_operations.h"

namespace store {

// The digits of a number written by of_binary, without its "-".
inline String without_sign(const String& number) {
  return rt_left(number, 1) == "-" ? rt_mid(number, 2, the_rest) : number;
}

// Adds one: the last "0" becomes "1" and every "1" behind it "0". Digits that are all "1" grow by
// one place, and no digits stay none.
inline String incremented(const String& digits) {
  if (digits == "") return digits;
  const Long last_zero = rt_lastpos(digits, "0");
  return rt_concat(rt_left(digits, last_zero - 1), "1", rt_fill("0", rt_len(digits) - last_zero));
}

}  // namespace store
