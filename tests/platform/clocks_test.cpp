/*
 * Checks that SystemClock turns local time into universal seconds and nanoseconds and passes on
 * the outcome, with a lambda in place of the system call.
 */
#include "platform/clocks.h"

#include <vector>

#include "tests/support/process.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

// The system call is replaced: no test may set the machine's clock.
TEST(SystemClock, HandsTheSystemUniversalTimeAndReportsItsAnswer) {
  const ScopedEnvironment zone("TZ", "Europe/Berlin");
  std::vector<std::pair<std::int64_t, std::int64_t>> asked;
  int answer = 0;
  platform::SystemClock clock([&](clockid_t which, const timespec* time) {
    EXPECT_EQ(which, CLOCK_REALTIME);
    asked.emplace_back(time->tv_sec, time->tv_nsec);
    return answer;
  });
  EXPECT_TRUE(clock.set(*at("2020-07-15 12:00:00.250")));
  EXPECT_FALSE(clock.set(*at("2020-03-29 02:30:00"))) << "skipped by daylight saving";
  answer = -1;
  EXPECT_FALSE(clock.set(*at("2020-01-15 12:00:00")));
  // Two entries for three calls: the skipped 02:30 never reaches the system. Noon is 10:00 UTC in
  // July and 11:00 in January.
  EXPECT_THAT(asked, ElementsAre(Pair(1594807200, 250'000'000), Pair(1579086000, 0)));
}

}  // namespace
}  // namespace store::testing
