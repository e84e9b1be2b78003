// A text: code-page bytes, none of them 0.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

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
  [[gnu::always_inline]] Text(const char (&literal)[Size]) {
    if constexpr (Size <= short_capacity) {
      std::memcpy(short_.data(), literal, Size);
      size_ = static_cast<std::uint32_t>(std::strlen(literal));
      for (const char byte : literal) ascii_ &= is_ascii(byte);
    } else {
      *this = std::string_view(literal);
    }
  }

  static Text repeat(char byte, std::size_t count) {
    if (count > short_capacity || byte == 0) [[unlikely]]
      return repeat_long(byte, count);
    Text text(count, is_ascii(byte));
    text.short_.fill(byte);
    return text;
  }

  // For bytes that the caller knows to be ASCII and not 0.
  template <std::size_t Size>
  static Text of_ascii(const std::array<char, Size>& bytes) {
    static_assert(Size <= short_capacity);
    Text text(Size, true);
    std::memcpy(text.short_.data(), bytes.data(), Size);
    return text;
  }

  template <std::same_as<Text>... More>
  static Text join(const Text& first, const More&... more) {
    const std::size_t size = (first.size() + ... + more.size());
    if (size > short_capacity) [[unlikely]]
      return join_long({&first, &more...});
    Scratch scratch;
    char* end = scratch.data();
    const auto append = [&end](const Text& text) {
      std::memcpy(end, text.short_.data(), short_capacity);
      end += text.size_;
    };
    (append(first), ..., append(more));
    return {scratch.data(), size, (first.ascii_ && ... && more.ascii_)};
  }

  // For each character of `text`, what `rule` makes of its first byte and of those at the same
  // position in `others` (0 where one has ended). The rule must give ASCII, and not 0.
  template <class Rule, std::same_as<Text>... Others>
  static Text map(Rule rule, const Text& text, const Others&... others) {
    if (text.is_long() || !text.ascii_ || !((others.ascii_ && others.size_ == text.size_) && ...))
        [[unlikely]] {
      return map_by_characters(rule, text, others...);
    }
    std::array<char, short_capacity> mapped;
    for (std::size_t i = 0; i < short_capacity; ++i) {
      mapped[i] = rule(text.short_[i], others.short_[i]...);
    }
    return {mapped.data(), text.size_, true};
  }

  std::string_view bytes() const { return {is_long() ? long_data() : short_.data(), size_}; }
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
    if (is_long()) [[unlikely]]
      return slice_long(0, size);
    return {short_.data(), size, ascii_};
  }

  // The bytes from offset `first` up to offset `last`, for first <= last <= size().
  Text slice(std::size_t first, std::size_t last) const {
    if (is_long()) [[unlikely]]
      return slice_long(first, last);
    Scratch scratch{};
    std::memcpy(scratch.data(), short_.data(), short_capacity);
    return {&scratch[first], last - first, ascii_};
  }

  friend bool operator==(const Text& a, const Text& b) { return a.bytes() == b.bytes(); }

 private:
  struct Buffer;

  // A counted reference to a Buffer. Unlike a shared_ptr it is one word and costs a short text one
  // test, which decides the speed of a slot call.
  class SharedPointer {
   public:
    SharedPointer() = default;
    explicit SharedPointer(std::size_t capacity);
    SharedPointer(const SharedPointer& other) : buffer_(other.buffer_) {
      if (buffer_ != nullptr) [[unlikely]]
        retain(buffer_);
    }
    SharedPointer& operator=(SharedPointer other) {
      std::swap(buffer_, other.buffer_);
      return *this;
    }
    [[gnu::always_inline]] ~SharedPointer() {
      if (buffer_ != nullptr) [[unlikely]]
        release(buffer_);
    }
    Buffer* get() const { return buffer_; }

   private:
    static void retain(Buffer* buffer) noexcept;
    static void release(Buffer* buffer) noexcept;

    Buffer* buffer_ = nullptr;
  };

  struct Position {
    std::size_t characters;
    std::size_t offset;
  };

  // Room for a whole block at any offset within a short text.
  using Scratch = std::array<char, 2 * short_capacity>;

  Text(std::size_t size, bool ascii) : size_(static_cast<std::uint32_t>(size)), ascii_(ascii) {}
  Text(const char* block, std::size_t size, bool ascii) : Text(size, ascii) {
    std::memcpy(short_.data(), block, short_capacity);
  }

  static constexpr bool is_ascii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }
  bool is_long() const { return long_.get() != nullptr; }

  static Text repeat_long(char byte, std::size_t count);
  static Text join_long(std::initializer_list<const Text*> texts);
  Text slice_long(std::size_t first, std::size_t last) const;
  const char* long_data() const;
  // Walks `characters` characters, or to the end of the text.
  Position locate(std::size_t characters) const;
  char first_byte_of(std::size_t character) const;

  template <class Rule, class... Others>
  [[gnu::noinline]] static Text map_by_characters(Rule rule, const Text& text,
                                                  const Others&... others) {
    std::string mapped(text.length(), 0);
    for (std::size_t i = 0; i < mapped.size(); ++i) {
      mapped[i] = rule(text.first_byte_of(i), others.first_byte_of(i)...);
    }
    return {mapped};
  }

  std::array<char, short_capacity> short_{};  // what lies behind size_ means nothing
  SharedPointer long_;                        // set exactly when size_ > short_capacity
  std::uint32_t size_ = 0;
  bool ascii_ = true;  // known to hold one byte per character, in any code page
};

}  // namespace store
