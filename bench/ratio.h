// Speed as a ratio within one run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace store::bench {

// Seconds for one of `repeats` runs of `work`.
double seconds_for(int repeats, auto work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i) benchmark::DoNotOptimize(work());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

// Runs the two in turns, so that both meet the same machine. Each gives its own time. Reports that
// of `measured`, and the ratio as a counter.
void report_ratio(benchmark::State& state, auto measured, auto yardstick) {
  double measured_total = 0;
  double yardstick_total = 0;
  while (state.KeepRunning()) {
    const double seconds = measured();
    state.SetIterationTime(seconds);
    measured_total += seconds;
    yardstick_total += yardstick();
  }
  state.counters["ratio"] = measured_total / yardstick_total;
}

}  // namespace store::bench
