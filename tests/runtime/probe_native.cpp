// Plain C functions for the probe's external declarations.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "runtime/export.h"

struct Inner {
  std::int32_t wide;
  char narrow;
};

// Must keep the layout of outer in probe.h; truth is four bytes wide, as a Boolean is at this
// boundary.
struct Outer {
  char first;
  Inner nested;
  std::array<char, 3> letters;
  std::int32_t truth;
  std::uint16_t last;
};

RT_EXPORT double sum(std::int16_t a, std::uint16_t b, std::int32_t c, std::uint32_t d, double e,
                     char f) {
  return e + a + b + c + d + f;
}

// Hands the four bytes back untouched, so that to_boolean tests nothing but the conversion of the
// result.
RT_EXPORT std::int32_t same(std::int32_t value) { return value; }

// For truth equal to 0 it writes 0x10000, a true value whose low 16 bits are zero. The result is a
// fixed negative number, to show that a 16-bit result keeps its sign.
RT_EXPORT std::int16_t negate(std::int32_t* number, std::int32_t* truth) {
  *number = -*number;
  *truth = *truth == 0 ? 0x10000 : 0;
  return -2;
}

// Answers the length it was given, or -1 for no text.
RT_EXPORT std::int32_t shout(char* text, std::int32_t cut_at) {
  if (text == nullptr) return -1;
  // Measured before the cut, so the answer for "quiet words" is 11 even when cut_at is 5.
  const auto length = static_cast<std::int32_t>(std::strlen(text));
  for (std::int32_t i = 0; i < length; ++i) text[i] = static_cast<char>(std::toupper(text[i]));
  // At 5 this leaves "QUIET"; at 11 the zero falls on the one that already ends the text.
  text[cut_at] = 0;
  return length;
}

RT_EXPORT void count_up(Outer* record) {
  ++record->first;
  ++record->nested.wide;
  ++record->nested.narrow;
  ++record->letters[2];
  ++record->truth;
  ++record->last;
}
