// A registry of text values, filled from the workstation's settings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "runtime/workstation.h"

namespace store::platform {

// Keys and value names ignore case.
class TextRegistry : public Registry {
 public:
  void set(const Text& key, const Text& name, const Text& value);
  std::optional<Text> text(const Text& key, const Text& name) const override;

 private:
  using Address = std::pair<std::string, std::string>;
  static Address address_of(const Text& key, const Text& name);

  std::map<Address, Text> values_;
};

}  // namespace store::platform
