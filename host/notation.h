// How values are written on the command line and in the output.
#pragma once

#include <string>
#include <string_view>

#include "runtime/type.h"

namespace store::host {

// Gives `variable` the value that `word` stands for. False if it stands for none of that type.
[[nodiscard]] bool read_word(std::string_view word, const Variable& variable);

// Reads back as the same value.
std::string to_word(const Variable& variable);

}  // namespace store::host
