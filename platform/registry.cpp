#include "platform/registry.h"

#include "runtime/text_operations.h"

namespace store::platform {

TextRegistry::Address TextRegistry::address_of(const Text& key, const Text& name) {
  return {std::string((*rt_upper(key)).bytes()), std::string((*rt_upper(name)).bytes())};
}

void TextRegistry::set(const Text& key, const Text& name, const Text& value) {
  values_.insert_or_assign(address_of(key, name), value);
}

std::optional<Text> TextRegistry::text(const Text& key, const Text& name) const {
  const auto found = values_.find(address_of(key, name));
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

}  // namespace store::platform
