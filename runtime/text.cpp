#include "runtime/text.h"

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/code_page.h"
#include "runtime/error.h"

namespace store {
namespace {

constexpr std::size_t characters_per_mark = 16;

// A length must fit a long.
std::uint32_t checked_size(std::size_t size) {
  if (size > std::numeric_limits<std::int32_t>::max()) throw Failure("a text exceeds 2 GB");
  return static_cast<std::uint32_t>(size);
}

}  // namespace

// Every text that shares a buffer is a prefix of it. Bytes are added only at the end and only
// within the capacity, so nothing that a sharer sees ever changes or moves.
struct Text::Buffer {
  std::string bytes;
  // The offsets of characters 0, 16, 32 and so on, as far as somebody has walked in `marked_in`.
  std::vector<std::uint32_t> marks{0};
  CodePage marked_in = CodePage::chinese;
  std::size_t sharers = 1;
};

Text::SharedPointer::SharedPointer(std::size_t capacity) {
  auto buffer = std::make_unique<Buffer>();
  buffer->bytes.reserve(capacity);
  buffer_ = buffer.release();
}

void Text::SharedPointer::retain(Buffer* buffer) noexcept { ++buffer->sharers; }

void Text::SharedPointer::release(Buffer* buffer) noexcept {
  if (--buffer->sharers == 0) delete buffer;
}

Text::Text(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  size_ = checked_size(bytes.size());
  ascii_ = std::ranges::all_of(bytes, is_ascii);
  if (size_ <= short_capacity) {
    std::ranges::copy(bytes, short_.begin());
  } else {
    long_ = SharedPointer(size_);
    long_.get()->bytes = bytes;
  }
}

Text Text::repeat_long(char byte, std::size_t count) { return {std::string(count, byte)}; }

Text Text::join_long(std::initializer_list<const Text*> texts) {
  const Text& first = **texts.begin();
  Text joined = first;
  for (const Text* next : std::span(texts).subspan(1)) {
    joined.size_ = checked_size(joined.size() + next->size());
    joined.ascii_ = joined.ascii_ && next->ascii_;
  }
  // Carry on in the first text's buffer, if there is room and nobody else has done so.
  const Buffer* const held = first.long_.get();
  if (held == nullptr || held->bytes.size() != first.size_ ||
      held->bytes.capacity() < joined.size_) {
    joined.long_ = SharedPointer(first.size() + joined.size());
    joined.long_.get()->bytes = first.bytes();
  }
  for (const Text* next : std::span(texts).subspan(1)) joined.long_.get()->bytes += next->bytes();
  return joined;
}

Text Text::slice_long(std::size_t first, std::size_t last) const {
  return bytes().substr(first, last - first);
}

const char* Text::long_data() const { return long_.get()->bytes.data(); }

char Text::first_byte_of(std::size_t character) const {
  const std::size_t at = offset(character);
  return at < size_ ? bytes()[at] : '\0';
}

Text::Position Text::locate(std::size_t characters) const {
  const CodePage page = active_code_page();
  Buffer* const buffer = long_.get();
  Position at{0, 0};
  if (buffer != nullptr) {
    auto& marks = buffer->marks;
    if (std::exchange(buffer->marked_in, page) != page) marks.resize(1);
    std::size_t mark = std::min(characters / characters_per_mark, marks.size() - 1);
    // A longer sharer may have left marks behind the end of this text.
    if (marks[mark] >= size_) {
      mark = static_cast<std::size_t>(std::ranges::lower_bound(marks, size_) - marks.begin()) - 1;
    }
    at = {mark * characters_per_mark, marks[mark]};
  }
  const std::string_view all = bytes();
  for (; at.characters < characters && at.offset < size_; ++at.characters) {
    if (buffer != nullptr && at.characters == buffer->marks.size() * characters_per_mark) {
      buffer->marks.push_back(static_cast<std::uint32_t>(at.offset));
    }
    at.offset += character_size(all.substr(at.offset), page);
  }
  return at;
}

}  // namespace store
