#include "platform/cipher/key_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/create_once.h"
#include "platform/descriptor.h"

namespace store::platform {
namespace {

static_assert(Key::size == crypto_secretbox_KEYBYTES);

constexpr const char* file_name = "cipher.key";

}  // namespace

void create_key_once(const std::filesystem::path& folder) {
  using std::filesystem::perms;
  if (sodium_init() < 0) throw std::runtime_error("cannot start libsodium");
  std::array<char, Key::size> key{};
  randombytes_buf(key.data(), key.size());
  create_once(folder / file_name, {key.data(), key.size()}, perms::owner_read | perms::owner_write);
  sodium_memzero(key.data(), key.size());
}

Key::Key(const std::filesystem::path& folder) {
  const Descriptor file(open((folder / file_name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  is_usable_ = file.is_open() && read(file.get(), bytes_.data(), bytes_.size()) == size;
}

Key::~Key() { sodium_memzero(bytes_.data(), bytes_.size()); }

}  // namespace store::platform
