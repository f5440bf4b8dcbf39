// resolveProductScan of a plain EAN-13 over 10,000 products, the match last
// in the list, beside a bare loop that compares the same candidate texts with
// every product's barcode. An EAN-13 without a leading zero is its own digits,
// so the candidates are the text and the text behind one more zero. The ratio
// of the two is the figure.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/pos/domain/product_scan.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kProducts = 10000;

const core::List<core::Product>& menu() {
  static const core::List<core::Product> products = [] {
    std::vector<core::Product> list;
    for (int i = 0; i < kProducts; ++i) {
      core::Product p;
      p.id = "p" + std::to_string(i);
      p.name = "Taom " + std::to_string(i);
      p.barcode = std::to_string(4780000000000LL + i);
      list.push_back(std::move(p));
    }
    return core::List<core::Product>(std::move(list));
  }();
  return products;
}

const std::string kScan = std::to_string(4780000000000LL + kProducts - 1);

void BM_ResolveProductScan_PlainBarcode(benchmark::State& state) {
  const auto& products = menu();
  for (auto _ : state) {
    auto found = cashier::resolveProductScan(products, kScan);
    if (!found) state.SkipWithError("the scan found nothing");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ResolveProductScan_PlainBarcode)->Unit(benchmark::kMicrosecond);

void BM_BareBarcodeLoop(benchmark::State& state) {
  const auto& products = menu();
  for (auto _ : state) {
    const std::vector<std::string> candidates{kScan, "0" + kScan};
    const core::Product* found = nullptr;
    for (const auto& p : products) {
      for (const auto& c : candidates) {
        if (p.barcode && *p.barcode == c) {
          found = &p;
          break;
        }
      }
      if (found != nullptr) break;
    }
    if (found == nullptr) state.SkipWithError("the loop found nothing");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BareBarcodeLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
