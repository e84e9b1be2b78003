// Conversions between file times, calendar fields and local time, and setting the clock.
#include <chrono>
#include <cstdint>

#include "platform/kernel32/file_time.h"
#include "platform/kernel32/last_error.h"
#include "platform/time_zone.h"
#include "runtime/calendar.h"
#include "runtime/export.h"
#include "runtime/workstation.h"

namespace store::platform::kernel32 {

struct SystemTime {
  std::uint16_t year, month, day_of_week, day, hour, minute, second, millisecond;
};

namespace {

namespace chrono = std::chrono;

// Refuses fields that are no date or time. The day of the week is not read.
LocalTime moment_of(const SystemTime& t) {
  const auto moment =
      from_fields({t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond});
  if (!moment || moment->time_since_epoch() < first_day.time_since_epoch() ||
      moment->time_since_epoch() >= end_day.time_since_epoch()) {
    throw Refusal{ErrorCode::invalid_parameter};
  }
  return *moment;
}

// What a file time reads as, with no zone applied.
LocalTime face_value(FineInstant instant) {
  return LocalTime(chrono::floor<chrono::milliseconds>(instant.time_since_epoch()));
}

}  // namespace

RT_EXPORT Bool SetLocalTime(const SystemTime* time) {
  return succeeds([&] {
    if (!workstation().clock.set(moment_of(*time))) throw Refusal{ErrorCode::access_denied};
  });
}

RT_EXPORT Bool SystemTimeToFileTime(const SystemTime* fields, FileTime* time) {
  return succeeds([&] { *time = to_file_time(Instant(moment_of(*fields).time_since_epoch())); });
}

RT_EXPORT Bool FileTimeToSystemTime(const FileTime* time, SystemTime* fields) {
  return succeeds([&] {
    const LocalTime moment = face_value(to_instant(*time));
    const CalendarFields f = to_fields(moment);
    const chrono::weekday weekday(chrono::floor<chrono::days>(moment));
    const auto word = [](auto number) { return static_cast<std::uint16_t>(number); };
    *fields = {word(f.year),   word(f.month),      word(weekday.c_encoding()),
               word(f.day),    word(f.hour),       word(f.minute),
               word(f.second), word(f.millisecond)};
  });
}

RT_EXPORT Bool FileTimeToLocalFileTime(const FileTime* utc, FileTime* local) {
  return succeeds([&] {
    const FineInstant instant = to_instant(*utc);
    *local = to_file_time(instant + zone_offset_at(chrono::floor<chrono::milliseconds>(instant)));
  });
}

// Refuses a time that daylight saving skips, and takes the first of two that it repeats.
RT_EXPORT Bool LocalFileTimeToFileTime(const FileTime* local, FileTime* utc) {
  return succeeds([&] {
    const FineInstant reading = to_instant(*local);
    const auto instants = instants_of(face_value(reading));
    if (instants.empty()) throw Refusal{ErrorCode::invalid_parameter};
    *utc = to_file_time(reading - zone_offset_at(instants.front()));
  });
}

}  // namespace store::platform::kernel32
