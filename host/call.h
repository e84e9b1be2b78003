// The call command: any object function, by its prototype alone.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "host/application.h"

namespace store::host {

// Takes CLASS FUNCTION [ARG...]. Answers the result and the by-reference arguments, separated by
// tabs. Throws UsageError for words that describe no call, and Failure for a call that fails.
std::string call(Application& application, std::span<const std::string_view> words);

// One call for each line, its words separated by tabs, until one throws.
void call_each_line(Application& application, std::istream& lines, std::ostream& answers);

}  // namespace store::host
