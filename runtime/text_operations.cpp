/*
 * Implements the text operations that are not inline in the header. Each tests its operands for
 * null before it dereferences them, then works on the bytes behind the text. Where positions count
 * characters, Text::length and Text::offset translate between them and byte offsets; the byte
 * operations use offsets directly.
 */
#include "runtime/text_operations.h"

#include <string_view>

#include "runtime/code_page.h"

namespace store {
namespace {

constexpr std::size_t none = std::string_view::npos;

// Moves the 26 letters that begin at `from` to those that begin at `to`.
String change_case(const String& text, char from, char to) {
  if (text.is_null()) return null;
  const CodePage page = active_code_page();
  std::string bytes((*text).bytes());
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] >= from && bytes[at] < from + 26) {
      bytes[at] = static_cast<char>(bytes[at] - from + to);
    }
    // Steps by whole characters, so a trail byte that happens to equal a letter is never compared
    // or changed.
    at += character_size(std::string_view(bytes).substr(at), page);
  }
  return Text(bytes);
}

}  // namespace

Text detail::fill(const Text& pattern, std::size_t count) {
  // A pattern of length 0 would never reduce `count`, and the loop below would not end.
  if (pattern.empty()) return {};
  const std::size_t length = pattern.length();
  Text filled;
  // For "abc" and 7 this appends "abc" twice and leaves 1, for which the last join adds "a".
  for (; count >= length; count -= length) filled = Text::join(filled, pattern);
  return Text::join(filled, pattern.prefix(pattern.offset(count)));
}

String rt_right(const String& text, Long count) {
  if (text.is_null() || count.is_null()) return null;
  const Long length = rt_len(text);
  // With length 5 and count 2 the start is 5 - 2 + 1 = 4. Without the clamp, a count above the
  // length would give a start below 1 and so the empty text.
  return rt_mid(text, length - std::clamp(*count, 0, *length) + 1, the_rest);
}

Long rt_lastpos(const String& text, const String& pattern) {
  if (text.is_null() || pattern.is_null()) return null;
  const std::string_view bytes = (*text).bytes();
  const std::string_view wanted = (*pattern).bytes();
  if (wanted.empty()) return 0;
  const std::size_t length = (*pattern).length();
  for (std::size_t position = (*text).length(); position > 0; --position) {
    const std::size_t first = (*text).offset(position - 1);
    if (bytes[first] != wanted[0]) continue;
    // Near the end offset() stops at size(), so the piece is shorter than `wanted` and cannot
    // match.
    const std::size_t last = (*text).offset(position - 1 + length);
    if (bytes.substr(first, last - first) == wanted) return detail::as_long(position);
  }
  return 0;
}

String rt_midbyte(const String& text, Long start, Long count) {
  if (text.is_null() || start.is_null() || count.is_null()) return null;
  if (*start < 1) return "";
  const std::size_t size = (*text).size();
  // Both ends are capped at `size` to meet slice's condition first <= last <= size(); a start
  // beyond the end gives an empty slice.
  const std::size_t first = std::min(detail::at_least_0(*start - 1), size);
  return (*text).slice(first, std::min(first + detail::at_least_0(*count), size));
}

Long rt_posbyte(const String& text, const String& pattern) {
  if (text.is_null() || pattern.is_null()) return null;
  // find() would report an empty pattern at offset 0, hence the separate test.
  const std::size_t offset = (*pattern).empty() ? none : (*text).bytes().find((*pattern).bytes());
  return offset == none ? 0 : detail::as_long(offset + 1);
}

String rt_trim(const String& text) {
  if (text.is_null()) return null;
  const std::string_view bytes = (*text).bytes();
  const std::size_t first = bytes.find_first_not_of(' ');
  if (first == none) return "";
  // A byte other than a blank exists here, so the second search succeeds; "  ab " gives offsets 2
  // and 4.
  return (*text).slice(first, bytes.find_last_not_of(' ') + 1);
}

String rt_reverse(const String& text) {
  if (text.is_null()) return null;
  const std::string_view bytes = (*text).bytes();
  return Text(std::string(bytes.rbegin(), bytes.rend()));
}

String rt_upper(const String& text) { return change_case(text, 'a', 'A'); }
String rt_lower(const String& text) { return change_case(text, 'A', 'a'); }

}  // namespace store
