// A text: code-page bytes, none of them 0.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace store {

// A short text lives inside the object and is handled as one block of fixed size, which needs
// neither the heap nor a loop. A long one shares a buffer with its copies. Either way copying,
// appending a character and finding the n-th character take constant time (the last two
// amortised). Offsets count bytes from 0; the operations that count from 1 and know about null
// are in text_operations.h.
class Text {
 public:
  static constexpr std::size_t short_capacity = 48;

  Text() = default;
  // Takes `bytes` up to the first byte 0.
  Text(std::string_view bytes);
  // A literal.
  template <std::size_t Size>
  constexpr Text(const char (&literal)[Size]) {
    if constexpr (Size - 1 <= short_capacity) {
      for (; literal[size_] != 0; ++size_) {
        short_[size_] = literal[size_];
        ascii_ = ascii_ && is_ascii(literal[size_]);
      }
    } else {
      *this = std::string_view(literal);
    }
  }
  // No moves: they would be no cheaper, and a copy leaves no half-empty text behind.
  Text(const Text&) = default;
  Text& operator=(const Text&) = default;

  static Text repeat(char byte, std::size_t count) {
    if (count > short_capacity || byte == 0) return repeat_long(byte, count);
    Text text(count, is_ascii(byte));
    text.short_.fill(byte);
    return text;
  }

  // For bytes that the caller knows to be ASCII and not 0.
  template <std::size_t Size>
  requires(Size <= short_capacity) static Text of_ascii(const std::array<char, Size>& bytes) {
    Text text(Size, true);
    std::memcpy(text.short_.data(), bytes.data(), Size);
    return text;
  }

  // For each character of `text`, what `rule` makes of its first byte and of those at the same
  // position in `others` (0 where one has ended). The rule must give ASCII, and not 0.
  template <class Rule, std::same_as<Text>... Others>
  static Text map(Rule rule, const Text& text, const Others&... others) {
    if (text.long_ || !text.ascii_ || !((others.ascii_ && others.size_ == text.size_) && ...)) {
      return map_slowly(rule, text, others...);
    }
    Text mapped(text.size_, true);
    for (std::size_t i = 0; i < short_capacity; ++i) {
      mapped.short_[i] = rule(text.short_[i], others.short_[i]...);
    }
    return mapped;
  }

  std::string_view bytes() const { return {long_ ? long_data() : short_.data(), size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // The number of characters.
  std::size_t length() const { return ascii_ ? size_ : locate(size_).characters; }

  // The offset behind the first `characters` characters; size() if there are no more than that.
  std::size_t offset(std::size_t characters) const {
    return ascii_ ? std::min(characters, size()) : locate(characters).offset;
  }

  // The first `size` bytes, for size <= size().
  Text prefix(std::size_t size) const {
    if (long_) return bytes().substr(0, size);
    Text text(size, ascii_);
    text.short_ = short_;
    return text;
  }

  // The bytes from offset `first` up to offset `last`, for first <= last <= size().
  Text slice(std::size_t first, std::size_t last) const {
    if (long_) return bytes().substr(first, last - first);
    DoubleBlock scratch{};
    std::memcpy(scratch.data(), short_.data(), short_capacity);
    Text text(last - first, ascii_);
    std::memcpy(text.short_.data(), scratch.data() + first, short_capacity);
    return text;
  }

  Text& operator+=(const Text& tail) {
    if (size() + tail.size() > short_capacity) return append_long(tail);
    DoubleBlock scratch{};
    std::memcpy(scratch.data(), short_.data(), short_capacity);
    std::memcpy(scratch.data() + size_, tail.short_.data(), short_capacity);
    std::memcpy(short_.data(), scratch.data(), short_capacity);
    size_ += tail.size_;
    ascii_ = ascii_ && tail.ascii_;
    return *this;
  }

  friend bool operator==(const Text& a, const Text& b) { return a.bytes() == b.bytes(); }

 private:
  struct Buffer;
  struct Position {
    std::size_t characters;
    std::size_t offset;
  };
  using DoubleBlock = std::array<char, 2 * short_capacity>;

  Text(std::size_t size, bool ascii) : size_(static_cast<std::uint32_t>(size)), ascii_(ascii) {}

  static constexpr bool is_ascii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }
  static Text repeat_long(char byte, std::size_t count);
  template <class Rule, class... Others>
  [[gnu::noinline]] static Text map_slowly(Rule rule, const Text& text, const Others&... others) {
    std::string mapped(text.length(), 0);
    for (std::size_t i = 0; i < mapped.size(); ++i) {
      mapped[i] = rule(text.first_byte_of(i), others.first_byte_of(i)...);
    }
    return {mapped};
  }
  char first_byte_of(std::size_t character) const {
    const std::size_t at = offset(character);
    return at < size_ ? bytes()[at] : '\0';
  }
  Text& append_long(const Text& tail);
  const char* long_data() const;
  // Walks `characters` characters, or to the end of the text.
  Position locate(std::size_t characters) const;

  std::array<char, short_capacity> short_{};  // what lies behind size_ means nothing
  std::shared_ptr<Buffer> long_;              // set exactly when size_ > short_capacity
  std::uint32_t size_ = 0;
  bool ascii_ = true;  // known to hold one byte per character, in any code page
};

}  // namespace store
