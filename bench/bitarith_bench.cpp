#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "bitarith/nvo_dnum.h"
#include "tests/support/shop.h"

namespace store::bench {
namespace {

void of_bitwiseand(benchmark::State& state) {
  const testing::Shop shop;
  const ObjectRef<nvo_dnum> bits;
  std::mt19937 random(1);
  const auto word = [&] { return static_cast<std::int32_t>(random()); };
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(bits.call(nvo_dnum::of_bitwiseand, {word(), word()}));
  }
}
BENCHMARK(of_bitwiseand);

}  // namespace
}  // namespace store::bench
