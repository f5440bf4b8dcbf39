/*
 * Times formatting 100,000 amounts with core::formatMoneyNumber beside snprintf. Both loops walk
 * one list made from a fixed seed, so their item rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/utils/money.h"

namespace {

constexpr int kAmounts = 100000;

const std::vector<double>& amounts() {
  static const std::vector<double> values = [] {
    std::mt19937_64 rng(7);
    // From -10,000,000.00 to 100,000,000.00, so about one amount in eleven is negative.
    std::uniform_int_distribution<int64_t> cents(-1'000'000'000, 10'000'000'000);
    std::vector<double> v;
    v.reserve(kAmounts);
    for (int i = 0; i < kAmounts; ++i) {
      // Mostly whole sums, as in sum prices, with some amounts in cents.
      const int64_t c = cents(rng);
      // Dividing before the cast drops the cents: 12345 becomes 123, while on every fourth index
      // it becomes 123.45.
      v.push_back(i % 4 == 0 ? static_cast<double>(c) / 100 : static_cast<double>(c / 100));
    }
    return v;
  }();
  return values;
}

void BM_FormatMoneyNumber100k(benchmark::State& state) {
  for (auto _ : state) {
    for (const double a : amounts()) benchmark::DoNotOptimize(core::formatMoneyNumber(a));
  }
  state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(BM_FormatMoneyNumber100k)->Unit(benchmark::kMillisecond);

// The plain reference: the C library writing the same amounts with two decimals.
void BM_SnprintfAmounts100kReference(benchmark::State& state) {
  char buf[64];
  for (auto _ : state) {
    for (const double a : amounts()) {
      std::snprintf(buf, sizeof buf, "%.2f", a);
      // Building the string is timed too, not just the write into buf.
      benchmark::DoNotOptimize(std::string(buf));
    }
  }
  state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(BM_SnprintfAmounts100kReference)->Unit(benchmark::kMillisecond);

}  // namespace
