// The file time: steps of 100 ns since the start of 1601.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

#include "platform/kernel32/last_error.h"

namespace store::platform::kernel32 {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using FineInstant = std::chrono::sys_time<Ticks>;

struct FileTime {
  std::uint32_t low;
  std::uint32_t high;
};

inline constexpr std::chrono::sys_days first_day = std::chrono::year(1601) / 1 / 1;
// A little short of where 63 bits end, which leaves room for any zone's offset.
inline constexpr std::chrono::sys_days end_day = std::chrono::year(30828) / 1 / 1;

// Both refuse a time outside those two days.

inline FineInstant to_instant(FileTime time) {
  const auto ticks = static_cast<std::int64_t>(std::uint64_t{time.high} << 32 | time.low);
  if (ticks < 0 || Ticks(ticks) >= end_day - first_day) throw Refusal{ErrorCode::invalid_parameter};
  return first_day + Ticks(ticks);
}

inline FileTime to_file_time(std::chrono::sys_seconds whole, Ticks fraction) {
  if (whole < first_day || whole >= end_day) throw Refusal{ErrorCode::invalid_parameter};
  const std::int64_t ticks = (whole - first_day + fraction).count();
  return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

template <class Duration>
FileTime to_file_time(std::chrono::sys_time<Duration> instant) {
  const auto whole = std::chrono::floor<std::chrono::seconds>(instant);
  return to_file_time(whole, instant - whole);
}

}  // namespace store::platform::kernel32
