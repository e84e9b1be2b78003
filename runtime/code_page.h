// The code pages that texts are written in, and their conversion to and from Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

enum class CodePage : std::uint16_t { chinese = 936, western = 1252 };

// The workstation's code page, in which every text is read.
CodePage active_code_page();

// How many bytes the first character of `bytes` (not empty) takes. A lead byte without a trail
// byte is a character of its own.
constexpr std::size_t character_size(std::string_view bytes, CodePage page) {
  if (page != CodePage::chinese || bytes.size() < 2) return 1;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const auto trail = static_cast<unsigned char>(bytes[1]);
  const bool is_lead = lead >= 0x81 && lead <= 0xFE;
  const bool is_trail = trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
  return is_lead && is_trail ? 2 : 1;
}

// Removes the first character from `bytes` (not empty) and returns it.
constexpr std::string_view take_character(std::string_view& bytes, CodePage page) {
  const std::string_view character = bytes.substr(0, character_size(bytes, page));
  bytes.remove_prefix(character.size());
  return character;
}

// The same for UTF-8. The bytes taken need not be well formed.
constexpr std::string_view take_utf8_character(std::string_view& utf8) {
  std::size_t size = 1;
  while (size < utf8.size() && (utf8[size] & 0xC0) == 0x80) ++size;
  const std::string_view character = utf8.substr(0, size);
  utf8.remove_prefix(size);
  return character;
}

// Exact conversions: nothing if any character is broken or has no counterpart.
std::optional<std::string> to_utf8(std::string_view bytes, CodePage page);
std::optional<std::u16string> to_utf16(std::string_view bytes, CodePage page);
std::optional<std::string> from_utf8(std::string_view utf8, CodePage page);
std::optional<std::u16string> utf8_to_utf16(std::string_view utf8);
std::optional<std::string> utf16_to_utf8(std::u16string_view utf16);

// Conversions for storage, which cannot fail. A byte that is no character becomes the private-use
// character U+F700 + byte and comes back as that byte, so any text survives the round trip.
// Characters that the code page lacks come back as "?".
std::string to_stored_utf8(std::string_view bytes, CodePage page);
std::string from_stored_utf8(std::string_view utf8, CodePage page);

}  // namespace store
