#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/models/product.h"
#include "core/utils/json_parse.h"
#include "test_support/menu_json.h"

namespace {

// A menu as the server sends it, about 3.7 MB.
const std::string& menuText() {
  static const std::string text = test_support::menuJson(5000);
  return text;
}

// The reference: the JSON library's own parse of the same text.
void BM_MenuBareJsonParse(benchmark::State& state) {
  const std::string& text = menuText();
  for (auto _ : state) {
    auto j = core::parseJson(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["menuBytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_MenuBareJsonParse)->Unit(benchmark::kMillisecond);

// Ours: the same text read into product records.
void BM_MenuDecodeProducts(benchmark::State& state) {
  const std::string& text = menuText();
  for (auto _ : state) {
    auto products = core::Product::listFromJsonText(text);
    benchmark::DoNotOptimize(products);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MenuDecodeProducts)->Unit(benchmark::kMillisecond);

}  // namespace
