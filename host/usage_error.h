// A mistake in the command line or the settings, as against a call that failed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace store::host {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Adds `item` to a list of what was expected.
inline void add_to_list(std::string& list, std::string_view item) {
  list.append(list.empty() ? "" : ", ").append(item);
}

}  // namespace store::host
