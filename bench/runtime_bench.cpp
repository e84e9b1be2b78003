#include <benchmark/benchmark.h>

#include "bench/ratio.h"
#include "digest/nvo_mps.h"
#include "runtime/text_operations.h"
#include "tests/support/shop.h"

namespace store::bench {
namespace {

// Two longs in, one addition, one long out.
void slot_call(benchmark::State& state) {
  const testing::Shop shop;
  const auto mps = ObjectRef<nvo_mps>::create();
  Long sum;
  while (state.KeepRunning()) sum = mps.call(nvo_mps::of_addunsigned, {sum, 1});
}
BENCHMARK(slot_call);

// The cost of a character in a text of 100,000 against that in one of 1,000: near 1 if linear.
void copy_by_characters_long_vs_short(benchmark::State& state) {
  const auto per_character = [](int length) {
    return seconds_for(100'000 / length,
                       [length, source = rt_fill("a\xD6\xD0", length)] {
                         String copy;
                         for (int i = 1; i <= length; ++i)
                           copy = rt_concat(copy, rt_mid(source, i, 1));
                         return rt_len(copy);
                       }) /
           length;
  };
  report_ratio(
      state, [&] { return per_character(100'000); }, [&] { return per_character(1'000); });
}
BENCHMARK(copy_by_characters_long_vs_short)->UseManualTime()->Iterations(50);

}  // namespace
}  // namespace store::bench
