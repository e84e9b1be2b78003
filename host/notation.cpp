#include "host/notation.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "runtime/calendar.h"
#include "runtime/code_page.h"
#include "runtime/type_of.h"

namespace store::host {
namespace {

constexpr std::string_view null_word = "\\N";

template <WholeNumber T>
bool parse(std::string_view word, T& number, int base = 10) {
  const char* const end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, number, base);
  return error == std::errc() && stop == end;
}

bool parse(std::string_view word, bool& truth) {
  truth = word == "true";
  return truth || word == "false";
}

bool parse(std::string_view word, LocalTime& moment) {
  const auto parsed = parse_timestamp(word);
  if (parsed) moment = *parsed;
  return parsed.has_value();
}

std::optional<std::string> unescaped(std::string_view word) {
  std::string bytes;
  for (;;) {
    const std::string_view plain = word.substr(0, word.find('\\'));
    const auto converted = from_utf8(plain, active_code_page());
    if (!converted) return std::nullopt;
    bytes += *converted;
    word.remove_prefix(plain.size());
    if (word.empty()) return bytes;

    unsigned char byte = '\\';
    if (word.starts_with("\\\\")) {
      word.remove_prefix(2);
    } else if (word.starts_with("\\x") && word.size() >= 4 && parse(word.substr(2, 2), byte, 16)) {
      word.remove_prefix(4);
    } else {
      return std::nullopt;
    }
    bytes += static_cast<char>(byte);
  }
}

bool parse(std::string_view word, Text& text) {
  const auto bytes = unescaped(word);
  if (!bytes) return false;
  text = Text(*bytes);
  return text.size() == bytes->size();  // no byte 0
}

bool parse(std::string_view word, char& character) {
  const auto bytes = unescaped(word);
  if (!bytes || bytes->size() != 1) return false;
  character = bytes->front();
  return true;
}

std::string escaped(std::string_view bytes) {
  constexpr std::string_view hex_digits = "0123456789abcdef";
  const CodePage page = active_code_page();
  std::string word;
  while (!bytes.empty()) {
    const std::string_view character = take_character(bytes, page);
    const auto first = static_cast<unsigned char>(character.front());
    const auto utf8 = to_utf8(character, page);
    if (character == "\\") {
      word += "\\\\";
    } else if (utf8 && first >= ' ' && first != 0x7F) {
      word += *utf8;
    } else {
      for (const char byte : character) {
        const std::size_t code = static_cast<unsigned char>(byte);
        word += {'\\', 'x', hex_digits[code / 16], hex_digits[code % 16]};
      }
    }
  }
  return word;
}

std::string written(WholeNumber auto number) { return std::to_string(number); }
std::string written(std::same_as<bool> auto truth) { return truth ? "true" : "false"; }
std::string written(std::same_as<char> auto character) { return escaped({&character, 1}); }
std::string written(const Text& text) { return escaped(text.bytes()); }
std::string written(std::same_as<LocalTime> auto moment) { return format_timestamp(moment); }

}  // namespace

bool read_word(std::string_view word, const Variable& variable) {
  if (variable.type().is_array()) {
    variable.resize(word.empty() ? 0 : static_cast<std::size_t>(std::ranges::count(word, ',')) + 1);
    return std::ranges::all_of(variable.members(), [&](const Variable& element) {
      const std::string_view piece = word.substr(0, word.find(','));
      word.remove_prefix(std::min(piece.size() + 1, word.size()));
      return read_word(piece, element);
    });
  }
  return variable.visit([&]<class Datum>(Nullable<Datum>& value) {
    value = null;
    if constexpr (requires(Datum datum) { parse(word, datum); }) {
      if (Datum datum{}; word != null_word && parse(word, datum)) value = datum;
    }
    return word == null_word || !value.is_null();
  });
}

std::string to_word(const Variable& variable) {
  if (variable.type().is_array()) {
    std::string word;
    for (const Variable& element : variable.members()) word.append(to_word(element)).append(",");
    if (!word.empty()) word.pop_back();
    return word;
  }
  return variable.visit([&](const auto& value) -> std::string {
    if (value.is_null()) return std::string(null_word);
    if constexpr (requires { written(*value); }) return written(*value);
    throw Failure("a " + describe(variable.type()) + " has no written form");
  });
}

}  // namespace store::host
