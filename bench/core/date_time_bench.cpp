/*
 * Times one parse of a fixed UTC timestamp and writing it back as text.
 */
#include <benchmark/benchmark.h>

#include "core/utils/date_time.h"

static void BM_ParseAndWriteDateTime(benchmark::State& state) {
  for (auto _ : state) {
    auto t = core::DateTime::parse("2025-03-05T14:07:09.120Z");
    benchmark::DoNotOptimize(t.toIso8601());
  }
}
BENCHMARK(BM_ParseAndWriteDateTime);
