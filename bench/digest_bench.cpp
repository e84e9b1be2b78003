#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "bench/ratio.h"
#include "digest/nvo_mps.h"
#include "tests/support/shop.h"

namespace store::bench {
namespace {

// If `mixed`, about half of the characters take two bytes.
std::string random_text(int characters, bool mixed) {
  std::mt19937 random(1);
  std::string text;
  for (int i = 0; i < characters; ++i) {
    if (mixed && random() % 2 == 0) {
      text += {static_cast<char>(0xB0 + random() % 32), static_cast<char>(0xA1 + random() % 94)};
    } else {
      text += static_cast<char>(' ' + random() % 95);
    }
  }
  return text;
}

double seconds_to_digest(const ObjectRef<nvo_mps>& mps, const std::string& text) {
  return seconds_for(1, [&] { return mps.call(nvo_mps::of_es, {Text(text)}); });
}

void of_es_vs_native_md5(benchmark::State& state) {
  const testing::Shop shop;
  const auto mps = ObjectRef<nvo_mps>::create();
  const std::string text = random_text(4096, false);
  const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md5(EVP_MD_fetch(nullptr, "MD5", nullptr),
                                                            EVP_MD_free);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  const auto native = [&] {
    return EVP_Digest(text.data(), text.size(), digest.data(), nullptr, md5.get(), nullptr);
  };
  report_ratio(
      state, [&] { return seconds_to_digest(mps, text); },
      [&] { return seconds_for(500, native); });
}
BENCHMARK(of_es_vs_native_md5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The cost of a character at 128,000 against that at 4,000.
void of_es_long_vs_short(benchmark::State& state, bool mixed) {
  const testing::Shop shop;
  const auto mps = ObjectRef<nvo_mps>::create();
  const auto per_character = [&](int length) {
    return [&mps, length, text = random_text(length, mixed)] {
      return seconds_to_digest(mps, text) / length;
    };
  };
  report_ratio(state, per_character(128'000), per_character(4'000));
}
BENCHMARK_CAPTURE(of_es_long_vs_short, ascii, false)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(of_es_long_vs_short, mixed, true)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace store::bench
