// Making a file that must never be overwritten, nor seen half written.
#pragma once

#include <filesystem>
#include <string_view>

namespace store::platform {

// Does nothing if the file exists. Of several processes that try together, exactly one makes it.
// Throws std::system_error if it can be neither found nor made.
void create_once(const std::filesystem::path& file, std::string_view content,
                 std::filesystem::perms permissions);

}  // namespace store::platform
