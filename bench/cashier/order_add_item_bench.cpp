// Adding a product to a 300-line order through the current order's engine
// (the edit queue, the merge search, the new line, the figures with a service
// charge and the state replaced) beside a bare loop that copies the lines,
// appends one and sums their totals. The ratio of the medians is the figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "bench/cashier/bench_till.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "core/models/product.h"

namespace {

constexpr int kLines = 300;

core::Order threeHundredLines() {
  core::Order order = cashier::twoLineOrder();
  std::vector<core::OrderItem> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    core::OrderItem line = cashier::pendingLine("l" + std::to_string(i));
    line.guestNo = 1 + i % 4;
    line.modifiers = {{"g1", "Sous", "o" + std::to_string(i % 3), "Achchiq", 1000}};
    line.modifiersTotal = 1000;
    lines.push_back(std::move(line));
  }
  order.items = lines;
  return order;
}

struct Rig {
  Rig() : till({.user = cashier::staff("w1"), .overrides = bench::offlineOverrides()}) {
    QCoro::waitFor(engine().attachOrder(order, 5));
    start = engine().state();
  }

  cashier::CurrentOrderNotifier& engine() { return till.engine(); }

  const core::Order order = threeHundredLines();
  bench::BenchTill till;
  cashier::CurrentOrderState start;
};

Rig& rig() {
  static Rig r;
  return r;
}

void BM_AddItem_Engine(benchmark::State& state) {
  auto& r = rig();
  const core::Product product = bench::somsa();
  for (auto _ : state) {
    state.PauseTiming();
    r.engine().setState(r.start);
    state.ResumeTiming();
    const bool added = QCoro::waitFor(r.engine().addItem(2, product));
    if (!added) state.SkipWithError("the add was refused");
  }
  if (r.engine().state().order->items.size() != kLines + 1) state.SkipWithError("not added");
}
BENCHMARK(BM_AddItem_Engine)->Unit(benchmark::kMicrosecond)->Repetitions(7);

void BM_AddItem_BareCopyAppendSum(benchmark::State& state) {
  const core::List<core::OrderItem> lines = rig().order.items;
  const core::OrderItem added = cashier::pendingLine("new");
  for (auto _ : state) {
    std::vector<core::OrderItem> next = lines.items();
    next.push_back(added);
    double total = 0;
    for (const auto& line : next) total += line.totalPrice;
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(next.data());
  }
}
BENCHMARK(BM_AddItem_BareCopyAppendSum)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace
