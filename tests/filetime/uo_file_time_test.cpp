/*
 * Checks that file times set through uo_file_time agree with what the system reports and read back
 * unchanged. The fixture fixes the time zone to Berlin and passes paths as text in the Chinese
 * code page. Most tests go through its set and get helpers, which carry the creation, access and
 * write times in that order. The last tests use the handle calls directly, count open descriptors
 * and record the slots called.
 */
#include "filetime/uo_file_time.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>
#include <string>

#include "tests/support/process.h"
#include "tests/support/shop.h"
#include "tests/support/slot_spy.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

namespace fs = std::filesystem;

struct FileTimes : Test, Shop {
  using Times = std::array<DateTime, 3>;

  static String name_of(const fs::path& path) {
    return text(from_utf8(path.native(), CodePage::chinese).value());
  }

  Boolean set(const String& path, const Times& times) {
    return files.call(uo_file_time::of_file_set_times, {path, times[0], times[1], times[2]});
  }
  // `untouched` if the answer is false.
  Times get(const String& path) {
    // The three elements go in by reference, so whatever the call writes lands here.
    Times times = untouched;
    const Boolean found =
        files.call(uo_file_time::of_file_get_times, {path, times[0], times[1], times[2]});
    // Ties the answer to the arguments: true must change them and false must leave them all alone.
    EXPECT_EQ(found, times != untouched);
    return times;
  }

  // Access and write seconds. The struct starts zeroed, so a path that does not exist gives 0 and
  // 0.
  static std::array<std::int64_t, 2> stat_seconds(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return {status.st_atim.tv_sec, status.st_mtim.tv_sec};
  }
  // Gives the file the same access and write time, in UTC seconds and nanoseconds.
  fs::path file_written_at(std::string_view file_name, timespec time) {
    fs::path path = folder.write(file_name);
    utimensat(AT_FDCWD, path.c_str(), std::array{time, time}.data(), 0);
    return path;
  }

  ScopedEnvironment zone{"TZ", "Europe/Berlin"};
  ObjectRef<uo_file_time> files = ObjectRef<uo_file_time>::create();
  const Times untouched{at("1111-11-11 11:11:11"), DateTime(), DateTime()};
  const Times sample{at("1650-03-05 09:05:07"), at("2020-01-15 12:00:00"),
                     at("2020-07-15 12:00:00")};
  const fs::path file = folder.write("单店.txt", "content");
  const String name = name_of(file);
};

TEST_F(FileTimes, WinterAndSummerTimesAgreeWithStat) {
  // The write time carries 900 ms but must read back as 12:00:00, so setting drops the fraction.
  // Berlin noon is 11:00 UTC in January (1579086000) and 10:00 UTC in July (1594807200).
  EXPECT_TRUE(set(name, {sample[0], sample[1], at("2020-07-15 12:00:00.900")}));
  EXPECT_THAT(stat_seconds(file), ElementsAre(1579086000, 1594807200));
  EXPECT_EQ(get(name), sample);
  EXPECT_EQ(folder.read("单店.txt"), "content");
}

TEST_F(FileTimes, TheRepeatedHourIsItsFirstAndTheSkippedHourIsRefused) {
  // On 25 October 02:30 happens twice; the first is still summer time, 00:30 UTC, hence
  // 1603585800. On 29 March the clock jumps from 02:00 to 03:00, so 02:30 does not exist.
  EXPECT_TRUE(set(name, {sample[0], at("2020-10-25 02:30:00"), at("2020-03-29 03:00:00")}));
  EXPECT_FALSE(set(name, {sample[0], sample[1], at("2020-03-29 02:30:00")}));
  // Still the values of the first call, so the refused one changed neither time.
  EXPECT_THAT(stat_seconds(file), ElementsAre(1603585800, 1585443600));
}

TEST_F(FileTimes, AFileThatWasNeverSetShowsItsOwnTimes) {
  const ScopedEnvironment utc("TZ", "UTC");
  // 7.9 ms must read back as .007: milliseconds are cut, not rounded.
  const fs::path path = file_written_at("old", {1204707907, 7'900'000});
  struct statx status {};
  statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &status);
  // Not every file system records a birth time; the write time is expected in its place.
  const auto born = (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime : status.stx_mtime;
  const DateTime birth =
      LocalTime(std::chrono::milliseconds(born.tv_sec * 1000 + born.tv_nsec / 1'000'000));
  EXPECT_THAT(get(name_of(path)),
              ValuesAre(birth, at("2008-03-05 09:05:07.007"), at("2008-03-05 09:05:07.007")));
}

TEST_F(FileTimes, ASearchTakesTheFirstMatchInNameOrder) {
  const std::array names{"b.log", "a.log", "[a].log", "中.log", "abab.dat"};
  // File i is dated i days after 1970 began, so the times alone tell which file a search found.
  for (std::size_t i = 0; i < names.size(); ++i)
    file_written_at(names[i], {86400 * static_cast<long>(i), 0});
  // A dangling link that sorts before the other names and fits "?.log" and "*.log". A search must
  // pass over it.
  fs::create_symlink("nowhere", folder / "0.log");
  const std::pair<const char*, const char*> cases[] = {
      {"?.log", "a.log"},       {"*.log", "[a].log"},  {"[a]*", "[a].log"},   {"中.???", "中.log"},
      {"*ab.d?t*", "abab.dat"}, {"??.log", "missing"}, {"*/a.log", "missing"}};
  for (const auto& [search, match] : cases) {
    EXPECT_EQ(get(name_of(folder / search)), get(name_of(folder / match))) << search;
  }
  // The current folder belongs to the whole process, so it is put back before other tests run.
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  EXPECT_EQ(get("*.dat"), get(name_of(folder / "abab.dat"))) << "in the current folder";
  fs::current_path(previous);
  EXPECT_EQ(get(name_of(folder / "missing")), untouched);
  EXPECT_EQ(get(null), untouched);
}

TEST_F(FileTimes, OnlyAnExistingRegularFileIsSet) {
  mkfifo((folder / "pipe").c_str(), 0600);
  fs::create_directory(folder / "folder");
  // Setting expands no wildcards: "*.txt" would fit the fixture's file but must be refused. The
  // pipe has no reader, so an open for writing that waited for one would hang here.
  for (const char* other : {"missing", "folder", "pipe", "*.txt"}) {
    const auto before = stat_seconds(folder / other);
    EXPECT_FALSE(set(name_of(folder / other), sample)) << other;
    EXPECT_EQ(stat_seconds(folder / other), before) << other;
  }
  EXPECT_FALSE(set(null, sample));
}

TEST_F(FileTimes, AllThreeTimesAreStoredOrNone) {
  ASSERT_TRUE(set(name, sample));
  const DateTime other = at("2001-01-01 00:00:00");
  // The first two times are valid and only the last is not, so a partial store would show up in
  // the next read. The second value lies before 1601, where file times begin.
  for (const DateTime last : {DateTime(null), at("1600-12-31 12:00:00")}) {
    EXPECT_FALSE(set(name, {other, other, last}));
    EXPECT_EQ(get(name), sample);
  }
  // Whether the year 9999 fits depends on the file system.
  const Times far{other, other, at("9999-01-01 00:00:00")};
  // Either answer is accepted, but the stored times must agree with it.
  const Times expected = set(name, far) ? far : sample;
  EXPECT_EQ(get(name), expected);
}

TEST_F(FileTimes, ATimeThatNoDateCanHoldLeavesTheArgumentsUntouched) {
  // In ticks of 100 ns, the smaller value is already more than 25,000 years after 1601, beyond the
  // year 9999.
  for (const std::uint64_t ticks : {0x7000000000000000ULL, ~0ULL}) {
    ASSERT_EQ(setxattr(file.c_str(), "user.storeservices.creation_time", &ticks, sizeof ticks, 0),
              0);
    EXPECT_EQ(get(name), untouched);
  }
}

TEST_F(FileTimes, AHandleServesUntilItIsClosed) {
  ASSERT_TRUE(set(name, sample));
  String path = name;
  uo_file_time::security_attributes security;
  std::array<uo_file_time::filetime, 3> t;
  // The zero after the path asks for no access, which is enough to read times but not to set them.
  ASSERT_EQ(files.call(uo_file_time::createfilea, {path, 0, 0, security, 3, 0, null}), 1);
  EXPECT_TRUE(files.call(uo_file_time::getfiletime, {1, t[0], t[1], t[2]}));
  // The two halves form one 64-bit count: Unix seconds plus the 11644473600 seconds from 1601 to
  // 1970, times ten million ticks per second.
  EXPECT_EQ(std::uint64_t{*t[1].dwhighdatetime} << 32 | *t[1].dwlowdatetime,
            (1579086000 + 11644473600ULL) * 10'000'000);
  EXPECT_FALSE(files.call(uo_file_time::setfiletime, {1, t[0], t[1], t[2]})) << "not for writing";
  EXPECT_TRUE(files.call(uo_file_time::closehandle, {1}));
  EXPECT_FALSE(files.call(uo_file_time::closehandle, {1}));
  EXPECT_EQ(files.call(uo_file_time::getlasterror), 6U);
}

TEST_F(FileTimes, ThousandsOfCallsLeaveNothingOpen) {
  const auto before = open_descriptors();
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(set(name, sample));
    ASSERT_EQ(get(name), sample);
  }
  EXPECT_EQ(open_descriptors(), before);
}

TEST_F(FileTimes, TheSystemIsReachedThroughTheDeclaredSlots) {
  // Pins the slot numbers in order, so an added, missing or reordered inner call fails the test.
  SlotSpy spy({"uo_file_time"});
  EXPECT_THAT(spy.calls_within([&] { set(name, sample); }),
              ElementsAre(22, 28, 22, 28, 22, 28, 26, 24, 29));
  EXPECT_THAT(spy.calls_within([&] { get(name); }), ElementsAre(30, 27, 21, 27, 21, 27, 21));
}

}  // namespace
}  // namespace store::testing
