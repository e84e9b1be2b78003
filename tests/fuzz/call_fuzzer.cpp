// Calls any object function with any arguments that its prototype allows. A call may fail with a
// runtime error; anything else that goes wrong ends the run.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/calendar.h"
#include "runtime/text_operations.h"
#include "sysservices/globals.h"
#include "tests/support/clock_right.h"
#include "tests/support/process.h"
#include "tests/support/shop.h"

namespace store::testing {
namespace {

// The shared pointer keeps the object alive for as long as its function can be chosen.
struct Target {
  std::shared_ptr<Object> object;
  const FunctionDefinition* function;
};

// Arrays are resized to at most 20 elements and filled by recursion. A scalar of a type without a
// branch here keeps its initial value unless the draw is null.
void fill(const Variable& variable, FuzzedDataProvider& input) {
  if (variable.type().is_array()) {
    variable.resize(input.ConsumeIntegralInRange<std::size_t>(0, 20));
    for (const Variable& element : variable.members()) fill(element, input);
    return;
  }
  variable.visit([&]<class Datum>(Nullable<Datum>& value) {
    // One byte picks the form: 240 to 255 give null, 239 stretches a text, and values below 64
    // give a small integer.
    const auto shape = input.ConsumeIntegral<std::uint8_t>();
    if (shape >= 240) {
      value = null;
    } else if constexpr (std::is_same_v<Datum, Text>) {
      value = Text(input.ConsumeRandomLengthString());
      // Repeats the text up to 70,000 long, so a few input bytes can still produce a very long
      // argument.
      if (shape == 239) value = rt_fill(value, input.ConsumeIntegralInRange(0, 70'000));
    } else if constexpr (std::is_same_v<Datum, LocalTime>) {
      const auto count = [](const char* text) {
        return parse_timestamp(text)->time_since_epoch().count();
      };
      value = LocalTime(TimeOfDay(input.ConsumeIntegralInRange(count("0001-01-01 00:00:00"),
                                                               count("9999-12-31 23:59:59.999"))));
    } else if constexpr (std::is_integral_v<Datum>) {
      // Small values run from -16 (shape 0) to 47 (shape 63), which reaches zero, negatives and
      // bit counts often. Other shapes take any 32-bit value, cast to the type.
      value = static_cast<Datum>(shape < 64 ? shape - 16 : input.ConsumeIntegral<std::int32_t>());
    }
  });
}

class Fuzzer {
 public:
  // Both files begin with "f", so a confined path can hit a real one: an empty text becomes "f"
  // and "ile.txt" becomes "file.txt".
  Fuzzer() {
    shop_.open();
    // Spares each commit the wait for the disk; this database need not survive a crash.
    sqlca->connection->select("PRAGMA synchronous = OFF", {});
    shop_.folder.write("f");
    shop_.folder.write("file.txt");
    for (const std::string_view name : {"nvo_dnum", "nvo_mps", "nvo_qv", "uo_file_time"}) {
      const auto object = shop_.runtime.create(name);
      for (const FunctionDefinition* function : object->of_class().definition().functions) {
        if (function->is_object_function()) targets_.push_back({object, function});
      }
    }
  }

  void run(FuzzedDataProvider input) {
    const auto& [object, function] =
        targets_[input.ConsumeIntegralInRange<std::size_t>(0, targets_.size() - 1)];
    const bool goes_on = input.ConsumeBool();
    // The input also decides whether execution goes on after a runtime error, so both paths are
    // explored.
    shop_.runtime.context().may_go_on = [goes_on](RuntimeError) { return goes_on; };
    const auto names = function->parameter_names();
    std::vector<Variable> variables;
    for (std::size_t i = 0; i < names.size(); ++i) {
      fill(variables.emplace_back(*function->parameters[i].type), input);
      if (names[i] == "astr_pathname") confine(variables.back().as<String>());
      // Instrumented, a digest takes a tenth of a millisecond for each character.
      if (names[i] == "as_origmess") shorten(variables.back().as<String>());
    }
    std::vector<Value> arguments = function->arguments_from(variables);
    try {
      call_slot(*object, function->slot, arguments);
    } catch (const Failure& failure) {
      // Only failures that carry a runtime error are expected. Any other leaves the function
      // uncaught and ends the run.
      if (!failure.error()) throw;
    }
    // The shop outlives each run, so its records and the system table are trimmed here; otherwise
    // they would grow with the number of inputs.
    shop_.message_box.shown.clear();
    shop_.clock.set_to.clear();
    if (function->name == "of_set_sysvar")
      sqlca->connection->change("delete from t_sys_system where rowid > 50", {});
  }

 private:
  // Whatever the text, it names something in the folder that begins with "f".
  void confine(String& path) const {
    std::string name((*path).bytes());
    // Without slashes the name cannot leave the folder: "../x" becomes "f.._x".
    std::ranges::replace(name, '/', '_');
    if (!path.is_null()) path = Text((shop_.folder / ("f" + name)).native());
  }

  static void shorten(String& text) { text = rt_left(text, 300); }

  // Declared before the shop, so the zone is set before the shop is built and restored after it is
  // gone.
  ScopedEnvironment zone_{"TZ", "Europe/Berlin"};
  Shop shop_;
  std::vector<Target> targets_;
};

}  // namespace
}  // namespace store::testing

// Runs before the first input, so the right to set the clock is gone before any function is
// called.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  store::testing::give_up_clock_right();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built at the first input and kept for all later ones, so database and file changes carry over
  // between inputs.
  static store::testing::Fuzzer fuzzer;
  fuzzer.run({data, size});
  return 0;
}
