// The startup command.
#pragma once

#include <iosfwd>

#include "host/application.h"

namespace store::host {

// Checks the store model, sets the clock and reports on both. Throws if either refuses.
void start_up(Application& application, std::ostream& report);

}  // namespace store::host
