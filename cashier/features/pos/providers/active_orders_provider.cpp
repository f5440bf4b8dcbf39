/*
 * Streams the open orders out of the repository's local store and derives the bills of one table
 * from that stream. Socket events do not go into the stream directly: they are handed to the
 * repository, and watchActive() is what reports the orders. Table bills read the latest value of
 * the stream, so they are built again when it changes.
 */
#include "cashier/features/pos/providers/active_orders_provider.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "core/utils/order_policies.h"

namespace cashier::detail {

namespace {

constexpr const char* kNoRepositoryMessage = "Buyurtmalar ombori tayyor emas";

}  // namespace

Stream<core::List<core::Order>> buildActiveOrders(Ref& ref) {
  auto repo = ref.watch(ordersRepositoryProvider);
  if (!repo) throw std::logic_error(kNoRepositoryMessage);
  // Captured by value, because the build has returned by the time an event arrives.
  ref.listen(wsOrderEventsProvider, [repo](const AsyncValue<core::WsMessage>& event) {
    // A reconnect shows the last message again while loading; that is no news.
    if (event.isLoading() || event.hasError() || !event.hasValue()) return;
    const core::WsMessage& message = *event.value();
    if (message.payload) spawn(repo->applyOrderEvent(message.type, message.payload));
  });
  return repo->watchActive();
}

core::List<core::Order> buildTableBills(Ref& ref, const std::string& tableId) {
  const auto active = ref.watch(activeOrdersProvider);
  std::vector<core::Order> bills;
  // Loading and failure without a value both look like a table with no bills.
  if (!active.hasValue()) return core::List<core::Order>(std::move(bills));
  for (const auto& order : *active.value()) {
    // The local store may still list an order the server closed.
    if (order.tableId == tableId && !core::isFinishedStatus(order.status)) bills.push_back(order);
  }
  // Stable, so bills with the same createdAt keep their order from the active list. Bills of
  // 10:00, 12:00 and 11:00 come out as 12:00, 11:00, 10:00.
  std::ranges::stable_sort(bills, [](const core::Order& a, const core::Order& b) {
    return a.createdAt.isAfter(b.createdAt);
  });
  return core::List<core::Order>(std::move(bills));
}

}  // namespace cashier::detail

namespace cashier {

const StreamProvider<core::List<core::Order>> activeOrdersProvider("activeOrdersProvider",
                                                                   detail::buildActiveOrders);

const ProviderFamily<core::List<core::Order>, std::string> tableBillsProvider(
    "tableBillsProvider", detail::buildTableBills);

}  // namespace cashier
