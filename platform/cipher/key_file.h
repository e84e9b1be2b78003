// The workstation's key, cipher.key: 32 random bytes that only their owner may read.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>

namespace store::platform {

// Makes the key in a workstation's folder, unless there is one. Throws if it cannot.
void create_key_once(const std::filesystem::path& folder);

// Wiped from memory when it goes.
class Key {
 public:
  static constexpr std::size_t size = 32;

  explicit Key(const std::filesystem::path& folder);
  ~Key();
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  // False if the file is missing, unreadable or of another size.
  bool is_usable() const { return is_usable_; }
  const unsigned char* bytes() const { return bytes_.data(); }

 private:
  std::array<unsigned char, size + 1> bytes_{};  // one more, to notice a file that is too long
  bool is_usable_;
};

}  // namespace store::platform
