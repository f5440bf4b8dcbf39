// What a change of the open orders costs the queue boards: the takeaway,
// dine-in and delivery boards rebuilt by their providers from 1,000 active
// orders. Beside it, a bare partition of the same orders by type and status
// into the nine lists and a std::sort of each by creation time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/queue_board_provider.h"

namespace {

// Times the rebuild of three queue boards after a new list of active orders arrives, against a
// hand-written partition and sort of the same orders. On the provider side a list goes into a
// stream, the container is flushed and the boards are read; on the bare side the orders are
// copied, split into nine vectors and sorted. Both report how many orders ended up on the boards,
// so the two amounts of work can be compared.
constexpr int kOrders = 1000;
constexpr std::array<core::QueueKind, 3> kKinds{core::QueueKind::takeaway, core::QueueKind::dineIn,
                                                core::QueueKind::delivery};

// Type changes with every order and status with every fourth, so 20 consecutive orders cover each
// pairing once and 1,000 orders hold each 50 times. The creation offsets are all different,
// because 7919 shares no factor with 1000: orders 0, 1 and 2 get 0, 919 and 838 seconds.
core::List<core::Order> benchOrders() {
  constexpr std::array<core::OrderType, 4> types{core::OrderType::dineIn, core::OrderType::takeaway,
                                                 core::OrderType::delivery, core::OrderType::kiosk};
  constexpr std::array<core::OrderStatus, 5> statuses{
      core::OrderStatus::confirmed, core::OrderStatus::preparing, core::OrderStatus::ready,
      core::OrderStatus::draft, core::OrderStatus::paymentWaiting};
  std::vector<core::Order> orders;
  for (int o = 0; o < kOrders; ++o) {
    core::Order order;
    order.id = "order-" + std::to_string(o);
    order.orderNumber = "A-" + std::to_string(o);
    order.orderType = types[o % types.size()];
    order.status = statuses[(o / 4) % statuses.size()];
    // Not in time order, so that the sorts have work to do.
    order.createdAt =
        core::DateTime::utc(2025, 3, 5, 8, 0, 0).add(std::chrono::seconds((o * 7919) % kOrders));
    orders.push_back(std::move(order));
  }
  return orders;
}

void BM_QueueBoardsFromActiveOrders(benchmark::State& state) {
  const core::List<core::Order> orders = benchOrders();
  // The override captures this by reference, so it is declared before the container and outlives
  // it.
  cashier::StreamController<core::List<core::Order>> active;
  cashier::ProviderContainer container(
      {cashier::activeOrdersProvider.overrideWith([&](cashier::Ref&) { return active.stream(); })});
  // Reads each board once so that its first creation falls outside the timed loop.
  for (const auto kind : kKinds) (void)container.read(cashier::queueBoardProvider(kind));
  int64_t shown = 0;
  for (auto _ : state) {
    // A new list each time, as every order event brings one.
    active.add(core::List<core::Order>(std::vector<core::Order>(orders.begin(), orders.end())));
    container.flush();
    // Reset on each pass, so the counter reports one round and not the sum of all.
    shown = 0;
    for (const auto kind : kKinds)
      shown += container.read(cashier::queueBoardProvider(kind)).totalCount();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_QueueBoardsFromActiveOrders)->Unit(benchmark::kMicrosecond);

void BM_BarePartitionAndSort(benchmark::State& state) {
  const core::List<core::Order> orders = benchOrders();
  int64_t shown = 0;
  for (auto _ : state) {
    // The copy is timed on purpose, to match the new list that the provider side builds on each
    // pass.
    std::vector<core::Order> copy(orders.begin(), orders.end());
    benchmark::DoNotOptimize(copy);
    // Indexed by board * 3 + column: a ready dine-in order has board 1 and column 2 and goes to
    // list 5.
    std::array<std::vector<core::Order>, 9> lists;
    for (const core::Order& order : copy) {
      int board = 0;
      switch (order.orderType) {
        case core::OrderType::takeaway:
        case core::OrderType::kiosk:
          board = 0;
          break;
        case core::OrderType::dineIn:
          board = 1;
          break;
        case core::OrderType::delivery:
          board = 2;
          break;
      }
      // Stays -1 for draft and paymentWaiting, which are left out. That leaves 600 of the 1,000
      // orders: 100 in each takeaway list, which also takes kiosk orders, and 50 in each of the
      // other six.
      int column = -1;
      if (order.status == core::OrderStatus::confirmed) column = 0;
      if (order.status == core::OrderStatus::preparing) column = 1;
      if (order.status == core::OrderStatus::ready) column = 2;
      if (column >= 0) lists[board * 3 + column].push_back(order);
    }
    shown = 0;
    for (auto& list : lists) {
      // std::sort does not keep equal elements in order, but no two creation times are equal here,
      // so the result is fixed.
      std::sort(list.begin(), list.end(), [](const core::Order& a, const core::Order& b) {
        return a.createdAt.isBefore(b.createdAt);
      });
      shown += static_cast<int64_t>(list.size());
    }
    benchmark::DoNotOptimize(lists);
  }
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_BarePartitionAndSort)->Unit(benchmark::kMicrosecond);

}  // namespace
