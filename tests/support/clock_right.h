// The right to set the machine's clock, which root has and no test may keep.
#pragma once

#include <sys/types.h>

namespace store::testing {

// For this process and all that it starts, whoever the user is. To be called before there are
// other threads. Throws std::system_error if it cannot.
void give_up_clock_right();

bool has_clock_right(pid_t process);

}  // namespace store::testing
