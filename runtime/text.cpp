#include "runtime/text.h"

#include <limits>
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
};

Text::Text(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  size_ = checked_size(bytes.size());
  ascii_ = std::ranges::all_of(bytes, is_ascii);
  if (size_ <= short_capacity) {
    std::ranges::copy(bytes, short_.begin());
  } else {
    long_ = std::make_shared<Buffer>();
    long_->bytes = bytes;
  }
}

Text Text::repeat_long(char byte, std::size_t count) { return {std::string(count, byte)}; }

Text& Text::append_long(const Text& tail) {
  const std::uint32_t total = checked_size(size() + tail.size());
  if (long_ && long_->bytes.size() == size_ && long_->bytes.capacity() >= total) {
    long_->bytes += tail.bytes();
  } else {
    auto grown = std::make_shared<Buffer>();
    grown->bytes.reserve(size() + total);
    grown->bytes.append(bytes()).append(tail.bytes());
    long_ = std::move(grown);
  }
  size_ = total;
  ascii_ = ascii_ && tail.ascii_;
  return *this;
}

const char* Text::long_data() const { return long_->bytes.data(); }

Text::Position Text::locate(std::size_t characters) const {
  const CodePage page = active_code_page();
  Position at{0, 0};
  if (long_) {
    auto& marks = long_->marks;
    if (std::exchange(long_->marked_in, page) != page) marks.resize(1);
    auto mark = marks.begin() + std::ptrdiff_t(std::min(characters / characters_per_mark,  //
                                                        marks.size() - 1));
    // A longer sharer may have left marks behind the end of this text.
    if (*mark >= size_) mark = std::lower_bound(marks.begin(), mark, size_) - 1;
    at = {static_cast<std::size_t>(mark - marks.begin()) * characters_per_mark, *mark};
  }
  const std::string_view all = bytes();
  for (; at.characters < characters && at.offset < size_; ++at.characters) {
    if (long_ && at.characters == long_->marks.size() * characters_per_mark) {
      long_->marks.push_back(static_cast<std::uint32_t>(at.offset));
    }
    at.offset += character_size(all.substr(at.offset), page);
  }
  return at;
}

}  // namespace store
