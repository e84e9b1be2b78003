#include "runtime/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "runtime/error.h"

namespace store {
namespace {

constexpr const char* native_utf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Converter {
 public:
  Converter(const std::string& from, const std::string& to)
      : descriptor_(iconv_open(to.c_str(), from.c_str())) {
    if (reinterpret_cast<std::intptr_t>(descriptor_) == -1) {
      throw Failure("this system cannot convert " + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(descriptor_); }

  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // `growth` is the most units of output that one byte of input can give.
  template <class Output>
  std::optional<Output> convert(std::string_view input, std::size_t growth) {
    constexpr std::size_t unit = sizeof(typename Output::value_type);
    Output output(input.size() * growth, 0);
    char* from = const_cast<char*>(input.data());  // iconv only reads it
    char* to = reinterpret_cast<char*>(output.data());
    std::size_t unread = input.size();
    std::size_t room = output.size() * unit;
    if (unread > 0 && iconv(descriptor_, &from, &unread, &to, &room) != 0) return std::nullopt;
    output.resize(output.size() - room / unit);
    return output;
  }

 private:
  iconv_t descriptor_;
};

struct Converters {
  explicit Converters(const std::string& page)
      : to_utf8(page, "UTF-8"), to_utf16(page, native_utf16), from_utf8("UTF-8", page) {}

  Converter to_utf8;
  Converter to_utf16;
  Converter from_utf8;
};

Converters& converters(CodePage page) {
  if (page == CodePage::western) {
    static Converters western("CP1252");
    return western;
  }
  static Converters chinese("CP936");
  return chinese;
}

bool is_ascii(std::string_view bytes) {
  return std::ranges::all_of(bytes, [](unsigned char byte) { return byte < 0x80; });
}

// U+F700 + byte, in UTF-8.
std::string stand_in_for(unsigned char byte) {
  return {'\xEF', static_cast<char>(0x9C | byte >> 6), static_cast<char>(0x80 | (byte & 0x3F))};
}

std::optional<char> byte_behind(std::string_view character) {
  if (character.size() != 3) return std::nullopt;
  const auto byte = static_cast<unsigned char>((character[1] & 0x03) << 6 | (character[2] & 0x3F));
  if (character != stand_in_for(byte)) return std::nullopt;
  return static_cast<char>(byte);
}

}  // namespace

std::optional<std::string> to_utf8(std::string_view bytes, CodePage page) {
  if (is_ascii(bytes)) return std::string(bytes);
  return converters(page).to_utf8.convert<std::string>(bytes, 3);
}

std::optional<std::u16string> to_utf16(std::string_view bytes, CodePage page) {
  if (is_ascii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  return converters(page).to_utf16.convert<std::u16string>(bytes, 1);
}

std::optional<std::string> from_utf8(std::string_view utf8, CodePage page) {
  if (is_ascii(utf8)) return std::string(utf8);
  return converters(page).from_utf8.convert<std::string>(utf8, 1);
}

std::optional<std::u16string> utf8_to_utf16(std::string_view utf8) {
  return Converter("UTF-8", native_utf16).convert<std::u16string>(utf8, 1);
}

std::optional<std::string> utf16_to_utf8(std::u16string_view utf16) {
  const std::string_view bytes(reinterpret_cast<const char*>(utf16.data()), 2 * utf16.size());
  return Converter(native_utf16, "UTF-8").convert<std::string>(bytes, 2);
}

std::string to_stored_utf8(std::string_view bytes, CodePage page) {
  if (auto whole = to_utf8(bytes, page)) return *std::move(whole);
  std::string utf8;
  while (!bytes.empty()) {
    const std::string_view character = take_character(bytes, page);
    if (const auto converted = to_utf8(character, page)) {
      utf8 += *converted;
    } else {
      for (const char byte : character) utf8 += stand_in_for(static_cast<unsigned char>(byte));
    }
  }
  return utf8;
}

std::string from_stored_utf8(std::string_view utf8, CodePage page) {
  if (auto whole = from_utf8(utf8, page)) return *std::move(whole);
  std::string bytes;
  while (!utf8.empty()) {
    const std::string_view character = take_utf8_character(utf8);
    if (const auto byte = byte_behind(character)) {
      bytes += *byte;
    } else {
      bytes += from_utf8(character, page).value_or("?");
    }
  }
  return bytes;
}

}  // namespace store
