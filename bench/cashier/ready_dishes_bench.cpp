// What the ready banner and the ready-dishes list cost on every change of the
// local orders: the ready dishes of 1,000 open orders of 10 lines each, with
// their tables' names. Beside it, a bare loop that visits the same lines and
// copies three fields of each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cashier/features/pos/domain/ready_dishes.h"
#include "cashier/features/pos/domain/table_labels.h"

namespace {

constexpr int kOrders = 1000;
constexpr int kLinesPerOrder = 10;

// A busy evening: most lines fired, some of them cooking, some ready, a few
// weighed, a tenth of the orders ready as a whole.
core::OrderItem benchLine(int order, int i) {
  core::OrderItem item;
  item.id = "line-" + std::to_string(order) + "-" + std::to_string(i);
  item.productId = "product-" + std::to_string((order + i) % 60);
  item.productName = "Osh " + std::to_string((order + i) % 60);
  item.quantity = 1 + i % 3;
  item.firedQuantity = i % 4 == 0 ? 0 : item.quantity;
  static constexpr const char* kStatuses[] = {"PENDING", "COOKING", "READY", " ready "};
  item.itemStatus = kStatuses[(order + i) % 4];
  item.readyQuantity = (order + i) % 3 == 0 ? item.firedQuantity : 0;
  if (i == 7) {
    item.isWeighted = true;
    item.weight = 0.35;
    item.firedWeight = 0.35;
  }
  return item;
}

core::List<core::Order> benchOrders() {
  std::vector<core::Order> orders;
  for (int o = 0; o < kOrders; ++o) {
    core::Order order;
    order.id = "order-" + std::to_string(o);
    order.orderNumber = "A-" + std::to_string(o);
    order.status = o % 10 == 0 ? core::OrderStatus::ready : core::OrderStatus::preparing;
    order.waiterId = "w" + std::to_string(o % 6);
    if (o % 2 == 0) order.tableId = "t" + std::to_string(o % 40);
    order.updatedAt = core::DateTime::utc(2025, 3, 5, 9, 0, 0).add(std::chrono::seconds(o));
    std::vector<core::OrderItem> lines;
    for (int i = 0; i < kLinesPerOrder; ++i) lines.push_back(benchLine(o, i));
    order.items = std::move(lines);
    orders.push_back(std::move(order));
  }
  return orders;
}

std::vector<core::RestaurantTable> benchTables() {
  std::vector<core::RestaurantTable> tables;
  for (int t = 0; t < 40; ++t) {
    core::RestaurantTable table;
    table.id = "t" + std::to_string(t);
    table.number = t + 1;
    tables.push_back(table);
  }
  return tables;
}

void BM_CollectReadyDishes(benchmark::State& state) {
  const core::List<core::Order> orders = benchOrders();
  const auto names = cashier::tableNamesById(benchTables());
  const auto labelOf = [&names](const core::Order& order) -> std::optional<std::string> {
    auto label = cashier::orderTableLabel(order, names);
    if (label == cashier::kNoTableLabel) return std::nullopt;
    return label;
  };
  std::size_t dishes = 0;
  for (auto _ : state) {
    auto ready = cashier::collectReadyDishes(orders, core::UserRole::cashier, labelOf, "c1");
    dishes = ready.size();
    benchmark::DoNotOptimize(ready);
  }
  state.counters["dishes"] = static_cast<double>(dishes);
}
BENCHMARK(BM_CollectReadyDishes)->Unit(benchmark::kMicrosecond);

struct BareDish {
  std::string itemId;
  std::string productName;
  int64_t readyQuantity = 0;
};

void BM_CollectReadyDishes_BareLineCopy(benchmark::State& state) {
  const core::List<core::Order> orders = benchOrders();
  for (auto _ : state) {
    std::vector<BareDish> copied;
    for (const auto& order : orders) {
      for (const auto& line : order.items) {
        copied.push_back({line.id, line.productName, line.readyQuantity});
      }
    }
    benchmark::DoNotOptimize(copied);
  }
}
BENCHMARK(BM_CollectReadyDishes_BareLineCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
