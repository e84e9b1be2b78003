// Fails the first inner slot call of a representative call, then the second, and so on.
#include <functional>

#include "digest/nvo_mps.h"
#include "filetime/uo_file_time.h"
#include "tests/support/process.h"
#include "tests/support/slot_spy.h"
#include "tests/sysservices/services_fixture.h"

namespace store::testing {
namespace {

// Leaked state shows up in three places after each failed pass: the descriptors, the shared
// context and the rerun of the work.
struct FailureSweep : ServicesFixture {
  // `work` checks its own result. Leaked values are the sanitizer's to find.
  void sweep(const std::function<void()>& work) {
    // Runs once before the count, so descriptors that a first call opens and keeps belong to the
    // baseline.
    work();
    const auto descriptors = open_descriptors();
    const Context& context = runtime.context();
    SlotSpy spy({"nvo_dnum", "nvo_mps", "nvo_qv", "uo_file_time"});
    for (int n = 1;; ++n) {
      SCOPED_TRACE(n);
      // Each pass moves the failure one inner call further. The loop ends at the first n that the
      // work never reaches.
      spy.fail_call(n);
      try {
        work();
        ASSERT_FALSE(spy.has_failed()) << "the failure went unnoticed";
        // Requires at least five failed passes, so a spy that sees no calls cannot let the sweep
        // pass.
        ASSERT_GT(n, 5);
        break;
      } catch (const Failure&) {
        ASSERT_TRUE(spy.has_failed());
      }
      EXPECT_TRUE(context.result.empty() && !context.pending_error);
      EXPECT_TRUE(context.self == nullptr && context.arguments.empty() &&
                  context.group == no_group);
      // The same objects must work again straight after the failure.
      work();
    }
    EXPECT_EQ(open_descriptors(), descriptors);
  }

  ObjectRef<uo_file_time> files = ObjectRef<uo_file_time>::create();
  String path = text(folder.write("a file whose name is too long for a short text").native());
};

TEST_F(FailureSweep, AStepFunction) {
  const auto mps = ObjectRef<nvo_mps>::create();
  const auto word = [](std::uint32_t bits) { return static_cast<std::int32_t>(bits); };
  sweep([&] {
    EXPECT_EQ(mps.call(nvo_mps::of_ff, {word(0x67452301), word(0xEFCDAB89), word(0x98BADCFE),
                                        word(0x10325476), word(0x80636261), 7, word(0xD76AA478)}),
              word(0xD6D117B4));
  });
}

TEST_F(FailureSweep, TheStartUp) {
  gvar->system_init = false;
  sweep([&] {
    // Set inside the work, so each repeat starts from the same time.
    clock.set(*at("2008-12-24 12:00:00"));
    const auto services = ObjectRef<nvo_qv>::create();
    EXPECT_TRUE(services.call(nvo_qv::of_set_version));
    EXPECT_TRUE(services.call(nvo_qv::of_time_sync));
  });
}

TEST_F(FailureSweep, ReadingFileTimes) {
  sweep([&] {
    // Starts as null, so the handler can tell that a failed call wrote nothing to it.
    DateTime created = null;
    DateTime other;
    try {
      EXPECT_TRUE(files.call(uo_file_time::of_file_get_times, {path, created, other, other}));
    } catch (const Failure&) {
      EXPECT_THAT(created, IsNullValue());
      throw;
    }
  });
}

TEST_F(FailureSweep, SettingFileTimes) {
  const DateTime time = at("2008-12-24 12:00:00");
  sweep([&] {
    EXPECT_TRUE(files.call(uo_file_time::of_file_set_times, {path, time, time, time}));
  });
}

}  // namespace
}  // namespace store::testing
