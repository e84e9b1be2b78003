#include "platform/time_zone.h"

#include <ctime>

namespace store::platform {

namespace chrono = std::chrono;

Instant machine_time() { return chrono::floor<chrono::milliseconds>(chrono::system_clock::now()); }

chrono::seconds zone_offset_at(Instant instant) {
  const std::time_t seconds = chrono::floor<chrono::seconds>(instant).time_since_epoch().count();
  std::tm fields{};
  tzset();
  localtime_r(&seconds, &fields);
  return chrono::seconds(fields.tm_gmtoff);
}

LocalTime to_local(Instant instant) {
  return LocalTime(instant.time_since_epoch() + zone_offset_at(instant));
}

std::vector<Instant> instants_of(LocalTime local) {
  // The offset is the one of the day before or the one of the day after.
  const Instant as_if_utc(local.time_since_epoch());
  std::vector<Instant> instants;
  for (const Instant near : {as_if_utc - chrono::days(1), as_if_utc + chrono::days(1)}) {
    const Instant candidate = as_if_utc - zone_offset_at(near);
    const bool is_new = instants.empty() || instants.back() != candidate;
    if (is_new && to_local(candidate) == local) instants.push_back(candidate);
  }
  return instants;
}

}  // namespace store::platform
