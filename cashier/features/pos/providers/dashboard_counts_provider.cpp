/*
 * Counts orders, tables and reservations for the dashboard by watching their providers, so a
 * change in one of them computes the numbers again. Every source is watched before counting
 * starts, and one without a value leaves its own numbers at their defaults without holding back
 * the others. The ready count is the number that joins sources: it needs the open orders, the
 * queue boards and the current user.
 */
#include "cashier/features/pos/providers/dashboard_counts_provider.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/domain/ready_dish_visibility.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/queue_board_provider.h"
#include "cashier/features/reservation/providers/reservation_providers.h"

namespace cashier::detail {

namespace {

constexpr std::array kQueueKinds{core::QueueKind::takeaway, core::QueueKind::dineIn,
                                 core::QueueKind::delivery};

int64_t countOf(const auto& range, auto&& test) {
  return static_cast<int64_t>(std::ranges::count_if(range, test));
}

// The orders a board shows as ready count once, whatever their lines say;
// any other visible order counts once something of it is plated.
int64_t readyOrdersOf(const core::List<core::Order>& orders,
                      const std::vector<core::QueueBoard>& boards, const core::User& user) {
  const auto visible = [&user](const core::Order& order) {
    return readyDishVisibleTo(order.waiterId, user.role, user.id);
  };
  // Ids are kept so that the loop over the open orders can skip what a board has already counted.
  // Say the boards list A and B, and the open orders are A, C with one plated line and D with
  // nothing ready, all visible: the set gives 2, A is skipped, C adds one, and the result is 3. B
  // counts although it is not among the open orders.
  std::set<std::string> ready;
  for (const auto& board : boards) {
    for (const auto& order : board.ready) {
      if (visible(order)) ready.insert(order.id);
    }
  }
  auto count = static_cast<int64_t>(ready.size());
  for (const auto& order : orders) {
    if (ready.contains(order.id) || !visible(order)) continue;
    const auto progress = OrderKitchenProgress::fromItems(order.items);
    if (progress.ready > 0 || progress.plated > 0) ++count;
  }
  return count;
}

}  // namespace

DashboardCounts buildDashboardCounts(Ref& ref) {
  const auto active = ref.watch(activeOrdersProvider);
  const auto tables = ref.watch(tablesProvider);
  const core::CivilTime now = ref.watch(timerFactoryProvider)->clock().now().toLocal().civil();
  // Cut to the start of the local day, so that builds on the same day ask for the same family
  // member. With the time left in, each build would use a new key: 14:35 and 14:36 on 3 May both
  // become 3 May 00:00.
  const core::DateTime today = core::DateTime::local(now.year, now.month, now.day);
  const auto reservations = ref.watch(reservationsByDateProvider(today));
  const std::optional<core::User> user = ref.watch(currentUserProvider);
  std::vector<core::QueueBoard> boards;
  for (const auto kind : kQueueKinds) boards.push_back(ref.watch(queueBoardProvider(kind)));

  DashboardCounts counts;
  if (active.hasValue()) {
    const core::List<core::Order>& orders = *active.value();
    counts.activeOrders = static_cast<int64_t>(orders.size());
    counts.takeawayOrders = countOf(
        orders, [](const core::Order& o) { return o.orderType == core::OrderType::takeaway; });
    counts.deliveryOrders = countOf(
        orders, [](const core::Order& o) { return o.orderType == core::OrderType::delivery; });
    // Visibility is tested by role and id, so without a user the ready count keeps its default
    // while the other order counts are still filled.
    if (user) counts.readyOrders = readyOrdersOf(orders, boards, *user);
  }
  if (tables) {
    counts.freeTables = countOf(*tables, [](const core::RestaurantTable& t) {
      return t.status == core::TableStatus::free;
    });
  }
  // A refresh keeps counting the list it replaces; a failure counts nothing.
  if (reservations.hasValue() && !reservations.hasError()) {
    counts.reservationsToday = countOf(
        *reservations.value(), [](const core::Reservation& r) { return r.status != "cancelled"; });
  }
  return counts;
}

}  // namespace cashier::detail

namespace cashier {

const Provider<DashboardCounts> dashboardCountsProvider("dashboardCountsProvider",
                                                        detail::buildDashboardCounts,
                                                        {.autoDispose = true});

}  // namespace cashier
