// Local time as the TZ of the process has it, at the offset in force on the date converted.
#pragma once

#include <chrono>
#include <ctime>
#include <vector>

#include "runtime/nullable.h"

namespace store::platform {

using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

// The machine's clock.
Instant machine_time();

template <class Duration>
timespec to_timespec(std::chrono::sys_time<Duration> instant) {
  const auto whole = std::chrono::floor<std::chrono::seconds>(instant);
  return {.tv_sec = whole.time_since_epoch().count(),
          .tv_nsec = std::chrono::nanoseconds(instant - whole).count()};
}

std::chrono::seconds zone_offset_at(Instant instant);
LocalTime to_local(Instant instant);

// The instants at which clocks show `local`, the earliest first: none in the hour that daylight
// saving skips, two in the hour that it repeats.
std::vector<Instant> instants_of(LocalTime local);

}  // namespace store::platform
