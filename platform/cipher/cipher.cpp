// The cipher library. An encrypted text is the base64 of a random nonce followed by a libsodium
// secret box under the workstation's key.
#include <sodium.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cipher/key_file.h"
#include "runtime/export.h"
#include "runtime/workstation.h"

namespace store::platform {
namespace {

constexpr std::size_t nonce_size = crypto_secretbox_NONCEBYTES;
constexpr std::size_t overhead = nonce_size + crypto_secretbox_MACBYTES;
constexpr int base64 = sodium_base64_VARIANT_ORIGINAL;

using Bytes = std::vector<unsigned char>;

std::optional<std::string> encrypt(std::string_view text, const Key& key) {
  Bytes sealed(overhead + text.size());
  randombytes_buf(sealed.data(), nonce_size);
  if (crypto_secretbox_easy(&sealed[nonce_size],
                            reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                            sealed.data(), key.bytes()) != 0) {
    return std::nullopt;
  }
  std::string encoded(sodium_base64_encoded_len(sealed.size(), base64), 0);
  sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(), base64);
  encoded.pop_back();  // the closing 0
  return encoded;
}

std::optional<std::string> decrypt(std::string_view encoded, const Key& key) {
  // libsodium's decoder takes some bytes above 127 for digits.
  const bool is_ascii =
      std::ranges::all_of(encoded, [](unsigned char byte) { return byte < 0x80; });
  Bytes sealed(overhead + encoded.size());
  std::size_t size = 0;
  if (!is_ascii ||
      sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr,
                        &size, nullptr, base64) != 0 ||
      size < overhead) {
    return std::nullopt;
  }
  std::string text(size - overhead, 0);
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), &sealed[nonce_size],
                                 size - nonce_size, sealed.data(), key.bytes()) != 0) {
    return std::nullopt;
  }
  return text;
}

// The text in `buffer` says how much room there is. On any failure the buffer stays as it was.
std::int16_t transform(decltype(encrypt)& operation, const char* source, char* buffer) noexcept {
  constexpr std::int16_t failure = 1;
  try {
    if (source == nullptr || buffer == nullptr || sodium_init() < 0) return failure;
    const Key key(workstation().folder);
    if (!key.is_usable()) return failure;
    const auto result = operation(source, key);
    if (!result || result->size() > std::strlen(buffer)) return failure;
    std::memcpy(buffer, result->c_str(), result->size() + 1);
    return 0;
  } catch (const std::exception&) {
    return failure;
  }
}

}  // namespace

RT_EXPORT std::int16_t ZRVK12(const char* text, char* buffer) {
  return transform(encrypt, text, buffer);
}

RT_EXPORT std::int16_t ZRVK13(const char* encrypted, char* buffer) {
  return transform(decrypt, encrypted, buffer);
}

}  // namespace store::platform
