#include "platform/clocks.h"

#include <algorithm>
#include <optional>

#include "platform/time_zone.h"

namespace store::platform {
namespace {

// In the hour that occurs twice, the reading that moves the clock least.
std::optional<Instant> instant_to_set(LocalTime time) {
  const std::vector<Instant> instants = instants_of(time);
  if (instants.empty()) return std::nullopt;
  const Instant now = machine_time();
  return std::ranges::min(instants, {}, [now](Instant at) { return std::chrono::abs(at - now); });
}

}  // namespace

LocalTime PrivateClock::now() const { return to_local(machine_time() + offset_); }

bool PrivateClock::set(LocalTime time) {
  const auto instant = instant_to_set(time);
  if (instant) offset_ = *instant - machine_time();
  return instant.has_value();
}

LocalTime SystemClock::now() const { return to_local(machine_time()); }

bool SystemClock::set(LocalTime time) {
  const auto instant = instant_to_set(time);
  if (!instant) return false;
  const timespec value = to_timespec(*instant);
  return set_time_(CLOCK_REALTIME, &value) == 0;
}

}  // namespace store::platform
