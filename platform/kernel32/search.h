// Finding a file by a path whose last component may hold wildcards.
#pragma once

#include <filesystem>

namespace store::platform::kernel32 {

// The first match in name order. In the last component * stands for any characters and ? for one;
// everything else stands for itself. A path without wildcards is returned as it is.
std::filesystem::path first_match(const std::filesystem::path& search);

}  // namespace store::platform::kernel32
