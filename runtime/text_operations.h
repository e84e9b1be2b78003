// The runtime's operations on texts. Positions count from 1. A null operand gives null; a count of
// 0 or less, or a start outside the text, gives the empty text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/nullable.h"

namespace store {

// A count that reaches the end of any text.
inline constexpr std::int32_t the_rest = std::numeric_limits<std::int32_t>::max();

namespace detail {

constexpr std::size_t at_least_0(std::int32_t n) {
  return static_cast<std::size_t>(std::max(n, 0));
}
constexpr Long as_long(std::size_t n) { return static_cast<std::int32_t>(n); }
Text fill(const Text& pattern, std::size_t count);

}  // namespace detail

// Counting characters.

inline Long rt_len(const String& text) {
  return text.is_null() ? null : detail::as_long((*text).length());
}

inline String rt_mid(const String& text, Long start, Long count) {
  if (text.is_null() || start.is_null() || count.is_null()) return null;
  if (*start < 1) return "";
  const std::size_t skipped = detail::at_least_0(*start - 1);
  const Text& whole = *text;
  return whole.slice(whole.offset(skipped), whole.offset(skipped + detail::at_least_0(*count)));
}

inline String rt_left(const String& text, Long count) {
  if (text.is_null() || count.is_null()) return null;
  return (*text).prefix((*text).offset(detail::at_least_0(*count)));
}

String rt_right(const String& text, Long count);

// Where `pattern` last occurs; 0 if it does not, or is empty.
Long rt_lastpos(const String& text, const String& pattern);

// `count` characters that repeat `pattern`.
inline String rt_fill(const String& pattern, Long count) {
  if (pattern.is_null() || count.is_null()) return null;
  if ((*pattern).size() == 1)
    return Text::repeat((*pattern).bytes()[0], detail::at_least_0(*count));
  return detail::fill(*pattern, detail::at_least_0(*count));
}

inline String rt_space(Long count) { return rt_fill(" ", count); }

// Counting bytes.

inline Long rt_lenbyte(const String& text) {
  return text.is_null() ? null : detail::as_long((*text).size());
}

String rt_midbyte(const String& text, Long start, Long count = the_rest);

// Where `pattern` first occurs; 0 if it does not, or is empty.
Long rt_posbyte(const String& text, const String& pattern);

// Whole texts.

template <std::convertible_to<String>... Pieces>
String rt_concat(const Pieces&... pieces) {
  const auto join = [](const auto&... texts) { return Text::join(texts...); };
  return unless_null<String>(join, static_cast<const String&>(pieces)...);
}

// Exact equality, which `==` says more briefly.
inline Boolean rt_compare(const String& a, const String& b) { return a == b; }

// Removes blanks (code 32, nothing else) from both ends.
String rt_trim(const String& text);
// Reverses the bytes, also those of a double-byte character.
String rt_reverse(const String& text);
// These change the letters A to Z, and never the trail byte of a double-byte character.
String rt_upper(const String& text);
String rt_lower(const String& text);

// Conversions.

// The character of `code` modulo 256.
inline Char rt_char(Long code) {
  return unless_null<Char>([](std::int32_t n) { return static_cast<char>(n); }, code);
}

// Code 0 gives the empty text.
inline String rt_string(Char character) {
  return unless_null<String>([](char byte) { return Text::repeat(byte, 1); }, character);
}

template <WholeNumber T>
String rt_string(Nullable<T> number) {
  return unless_null<String>([](T n) { return Text(std::to_string(n)); }, number);
}

}  // namespace store
