// The two clocks that a workstation can have. Both refuse a local time that the zone skips.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

#include "runtime/workstation.h"

namespace store::platform {

// An offset from the machine's clock, which it never touches.
class PrivateClock : public Clock {
 public:
  LocalTime now() const override;
  bool set(LocalTime time) override;

 private:
  std::chrono::milliseconds offset_{0};
};

// The machine's own clock.
class SystemClock : public Clock {
 public:
  // The system call that sets it, to be replaced in tests.
  using SetTime = std::function<int(clockid_t, const timespec*)>;

  explicit SystemClock(SetTime set_time) : set_time_(std::move(set_time)) {}

  LocalTime now() const override;
  bool set(LocalTime time) override;

 private:
  SetTime set_time_;
};

}  // namespace store::platform
