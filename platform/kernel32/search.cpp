#include "platform/kernel32/search.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/kernel32/last_error.h"
#include "runtime/code_page.h"

namespace store::platform::kernel32 {
namespace {

namespace fs = std::filesystem;

// Only the latest * ever needs to give way, so the time is at worst the product of the lengths.
bool matches(std::string_view pattern, std::string_view name) {
  bool has_star = false;
  std::string_view behind_star;
  std::string_view star_reaches;
  while (!name.empty()) {
    if (pattern.starts_with('*')) {
      pattern.remove_prefix(1);
      has_star = true;
      behind_star = pattern;
      star_reaches = name;
      continue;
    }
    const std::string_view wanted = pattern.empty() ? pattern : take_utf8_character(pattern);
    const std::string_view found = take_utf8_character(name);
    if (wanted == "?" || wanted == found) continue;
    if (!has_star) return false;
    take_utf8_character(star_reaches);
    pattern = behind_star;
    name = star_reaches;
  }
  return pattern.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

fs::path first_match(const fs::path& search) {
  const std::string pattern = search.filename();
  if (pattern.find_first_of("*?") == std::string::npos) return search;

  std::error_code error;
  const fs::directory_iterator folder(search.has_parent_path() ? search.parent_path() : ".", error);
  if (error) throw Refusal{ErrorCode::path_not_found};
  std::optional<fs::path> first;
  for (const fs::directory_entry& entry : folder) {
    const bool is_earlier = !first || entry.path().native() < first->native();
    // A link that leads nowhere has no times to give.
    if (is_earlier && matches(pattern, entry.path().filename().native()) &&
        fs::exists(entry.path(), error)) {
      first = entry.path();
    }
  }
  if (!first) throw Refusal{ErrorCode::file_not_found};
  return *first;
}

}  // namespace store::platform::kernel32
