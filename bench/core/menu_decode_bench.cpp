#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/product.h"
#include "core/utils/json_text.h"

namespace {

// A menu as the server sends it, about 3.6 MB: 5,000 products, each with
// three variants and two modifier groups of five options, keys that hold
// their defaults left out.
const std::string& menuText() {
  static const std::string text = [] {
    nlohmann::ordered_json menu = nlohmann::ordered_json::array();
    for (int p = 0; p < 5000; ++p) {
      const std::string n = std::to_string(p);
      nlohmann::ordered_json variants = nlohmann::ordered_json::array();
      for (int v = 0; v < 3; ++v) {
        variants.push_back({{"id", "v" + std::to_string(v)},
                            {"name", v == 0   ? "S"
                                     : v == 1 ? "M"
                                              : "L"},
                            {"price", 9000 + 3000 * v}});
      }
      nlohmann::ordered_json groups = nlohmann::ordered_json::array();
      for (int g = 0; g < 2; ++g) {
        nlohmann::ordered_json options = nlohmann::ordered_json::array();
        for (int o = 0; o < 5; ++o) {
          options.push_back(
              {{"id", "o" + std::to_string(o)}, {"name", "Sous"}, {"price", 500 * o}});
        }
        nlohmann::ordered_json group = {{"id", "g" + std::to_string(g)},
                                        {"name", g == 0 ? "Sous" : "Qo'shimcha"}};
        if (g == 1) group["type"] = "multiple";
        group["options"] = options;
        groups.push_back(group);
      }
      menu.push_back({{"id", "p" + n},
                      {"deviceId", "dev-01"},
                      {"name", "Taom " + n},
                      {"price", 12000 + p},
                      {"categoryId", "c" + std::to_string(p % 40)},
                      {"variants", variants},
                      {"modifiers", groups},
                      {"createdAt", "2025-03-05T14:07:09.120Z"},
                      {"updatedAt", "2025-03-06T08:15:00.000Z"}});
    }
    return core::dumpJson(menu);
  }();
  return text;
}

// The reference: the JSON library's own parse of the same text.
void BM_MenuBareJsonParse(benchmark::State& state) {
  const std::string& text = menuText();
  for (auto _ : state) {
    auto j = nlohmann::json::parse(text);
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
