/*
 * Checks how the workstation's clock is set to the database server's time. The fixture starts the
 * private clock at noon on 2008-12-24, and a test that tampers with the connection chooses what
 * the server answers. The results are read from the shop's doubles: set_to for the clock and shown
 * for the messages.
 */
#include <chrono>

#include "platform/time_zone.h"
#include "tests/support/process.h"
#include "tests/sysservices/services_fixture.h"

namespace store::testing {
namespace {

struct TimeSync : ServicesFixture {
  // Goes past RefusableClock, so this first setting is not noted and a test can expect set_to to
  // be empty.
  TimeSync() { clock.PrivateClock::set(*at("2008-12-24 12:00:00")); }
  Boolean sync() { return qv.call(nvo_qv::of_time_sync); }
};

TEST_F(TimeSync, TheClockFollowsTheServersLocalTime) {
  // Shanghai is eight hours ahead of UTC, which is what now() adds below.
  const ScopedEnvironment zone("TZ", "Asia/Shanghai");
  const auto now = [] {
    return LocalTime(platform::machine_time().time_since_epoch() + std::chrono::hours(8));
  };
  const LocalTime before = now();
  const DateTime server = qv.call(nvo_qv::of_get_serverdate);
  EXPECT_TRUE(sync());
  const LocalTime after_sync = clock.now();
  // Synced times have whole seconds, so the lower bound is cut as well: 12:00:05 is correct even
  // if the test began at 12:00:05.7.
  const auto meanwhile = AllOf(Ge(std::chrono::floor<std::chrono::seconds>(before)), Le(now()));
  EXPECT_THAT(*server, meanwhile);
  EXPECT_THAT(after_sync, meanwhile);
}

TEST_F(TimeSync, OnTheSameDayTheClockIsSetSilentlyToWholeSeconds) {
  // The fraction is dropped, not rounded: 07.950 becomes 07.
  tamper().query_instead = "select '2008-12-24 13:45:07.950'";
  EXPECT_TRUE(sync());
  EXPECT_THAT(clock.set_to, ElementsAre("2008-12-24 13:45:07"));
  EXPECT_THAT(message_box.shown, IsEmpty());
}

TEST_F(TimeSync, AfterTheDateNoticeTheServerIsAskedAgain) {
  TamperedConnection& server = tamper();
  // Each query takes over while the notice is open. A usable second answer wins; a null or a
  // failure falls back on the first, 00:00:30.
  const std::pair<const char*, const char*> cases[] = {
      {"select '2008-12-25 00:30:00'", "2008-12-25 00:30:00"},
      {"select null", "2008-12-25 00:00:30"},
      {"select broken", "2008-12-25 00:00:30"},
  };
  for (const auto& row : cases) {
    // Returns to the day before so that the notice appears again. This setting is noted too, hence
    // the look at back() alone.
    clock.set(*at("2008-12-24 12:00:00"));
    server.query_instead = "select '2008-12-25 00:00:30'";
    message_box.while_open = [&] { server.query_instead = row.first; };
    EXPECT_TRUE(sync());
    EXPECT_EQ(clock.set_to.back(), row.second) << row.first;
  }
  // Each would also pass on an empty list, so the size is checked. The notice shows the server's
  // first answer, and the local date with its noon cut to 00:00:00.
  EXPECT_THAT(
      message_box.shown,
      AllOf(SizeIs(3), Each("Shop: 本机日期与服务器日期不一致！\r\n\n"
                            "服务器时间：2008-12-25 00:00:30\r\n"
                            "本机日期：2008-12-24 00:00:00\r\n\n"
                            "本机时间将改为服务器时间。如服务器时间有误，请联系系统管理员。")));
}

TEST_F(TimeSync, AWorkstationThatIsAheadGetsTheDateNoticeToo) {
  // The times are half a day apart, but the dates differ, and that is what counts.
  tamper().query_instead = "select '2008-12-23 23:59:59'";
  EXPECT_TRUE(sync());
  EXPECT_THAT(message_box.shown, ElementsAre(HasSubstr("不一致")));
}

TEST_F(TimeSync, AFailedQueryIsRefusedAndANullTimeIgnored) {
  TamperedConnection& server = tamper();
  server.query_instead = "select null";
  EXPECT_TRUE(sync());
  server.query_instead = "select broken";
  EXPECT_FALSE(sync());
  // The time that a failed query leaves, which sync() must not pass on to the clock.
  EXPECT_EQ(qv.call(nvo_qv::of_get_serverdate), at("1900-01-01 00:00:00"));
  EXPECT_THAT(message_box.shown,
              ElementsAre("Shop: 无法取得服务器时间！请检查数据库连接后重新启动程序。"));
  EXPECT_THAT(clock.set_to, IsEmpty());
}

TEST_F(TimeSync, AClockThatCannotBeSetStopsTheStartUp) {
  // The server is not tampered with, so its date is today's and the notice comes before the
  // refusal.
  clock.refuses = true;
  EXPECT_FALSE(sync());
  EXPECT_THAT(
      message_box.shown,
      ElementsAre(HasSubstr("不一致"),
                  "Shop: 无法设置本机时间！请以管理员身份重新启动程序，或联系系统管理员。"));
}

TEST_F(TimeSync, FieldsThatAreNoTimeNeverReachTheClock) {
  EXPECT_FALSE(qv.call(nvo_qv::of_settime, {null}));
  // A 29 February in a common year, hour 24, the year 1600, and month 257, which would pass for
  // January if it were cut to one byte.
  for (s_systemtime fields : {s_systemtime{2009, 2, 0, 29, 0, 0, 0, 0},
                              {2009, 1, 0, 1, 24, 0, 0, 0},
                              {1600, 1, 0, 1, 0, 0, 0, 0},
                              {2009, 257, 0, 1, 0, 0, 0, 0}}) {
    EXPECT_EQ(qv.call(nvo_qv::setlocaltime, {fields}), 0U)
        << *fields.wyear << "-" << *fields.wmonth;
  }
  EXPECT_THAT(clock.set_to, IsEmpty());
}

}  // namespace
}  // namespace store::testing
