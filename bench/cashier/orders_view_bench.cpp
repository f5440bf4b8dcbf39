// What the phone's orders list costs on every keystroke of its search: the
// search over 2,000 orders (a query found in about half of them, most of
// them only in a line's product name) and the sort by time. Beside it, a bare
// loop of the same lower-case substring tests over the same fields, and a
// std::sort of what it kept by creation time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QString>

#include "cashier/features/orders_overview/domain/orders_view_rules.h"

namespace {

constexpr int kOrders = 2000;
constexpr int kLinesPerOrder = 5;

core::List<core::Order> benchOrders() {
  std::vector<core::Order> orders;
  for (int o = 0; o < kOrders; ++o) {
    core::Order order;
    order.id = "order-" + std::to_string(o);
    order.orderNumber = "A-" + std::to_string(o);
    order.customerName = o % 3 == 0 ? "Шахзод Каримов" : "Dilnoza Yusupova";
    order.customerPhone = "+998 90 " + std::to_string(1000000 + o);
    order.note = o % 4 == 0 ? std::optional<std::string>("no onion please") : std::nullopt;
    order.waiterId = "w" + std::to_string(o % 8);
    order.total = 10000.0 * (o % 17);
    // Not in time order, so that the sort has work to do.
    order.createdAt =
        core::DateTime::utc(2025, 3, 5, 8, 0, 0).add(std::chrono::seconds((o * 7919) % kOrders));
    std::vector<core::OrderItem> lines;
    for (int i = 0; i < kLinesPerOrder; ++i) {
      core::OrderItem item;
      item.id = order.id + "-" + std::to_string(i);
      item.productName =
          (o % 2 == 0 && i == kLinesPerOrder - 1) ? "Lag'mon Qovurma" : "Osh " + std::to_string(i);
      lines.push_back(std::move(item));
    }
    order.items = std::move(lines);
    orders.push_back(std::move(order));
  }
  return orders;
}

std::vector<core::User> benchStaff() {
  std::vector<core::User> staff;
  for (int w = 0; w < 8; ++w) {
    core::User user;
    user.id = "w" + std::to_string(w);
    user.name = "Ofitsiant " + std::to_string(w);
    staff.push_back(user);
  }
  return staff;
}

constexpr const char* kQuery = "  QOVURMA ";

void BM_FilterAndSortOrders(benchmark::State& state) {
  const core::List<core::Order> orders = benchOrders();
  const std::vector<core::User> staff = benchStaff();
  size_t kept = 0;
  for (auto _ : state) {
    auto shown = cashier::sortOrders(cashier::filterOrders(orders, kQuery, staff),
                                     cashier::OrderSortMode::timeDesc);
    kept = shown.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_FilterAndSortOrders)->Unit(benchmark::kMicrosecond);

bool bareHolds(const std::optional<std::string>& field, const QString& needle) {
  return field && QString::fromStdString(*field).toLower().contains(needle);
}

void BM_FilterAndSortOrders_BareLoopAndSort(benchmark::State& state) {
  const core::List<core::Order> orders = benchOrders();
  const QString needle = QString::fromUtf8(kQuery).trimmed().toLower();
  for (auto _ : state) {
    std::vector<core::Order> kept;
    for (const auto& order : orders) {
      bool found = bareHolds(order.orderNumber, needle) || bareHolds(order.customerName, needle) ||
                   bareHolds(order.customerPhone, needle) || bareHolds(order.note, needle);
      for (const auto& line : order.items) {
        if (found) break;
        found = QString::fromStdString(line.productName).toLower().contains(needle);
      }
      if (found) kept.push_back(order);
    }
    std::sort(kept.begin(), kept.end(), [](const core::Order& a, const core::Order& b) {
      return a.createdAt.isAfter(b.createdAt);
    });
    benchmark::DoNotOptimize(kept);
  }
}
BENCHMARK(BM_FilterAndSortOrders_BareLoopAndSort)->Unit(benchmark::kMicrosecond);

}  // namespace
