/*
 * Checks the dashboard numbers derived from the active orders, the tables, the day's reservations
 * and the signed-in employee. Every test goes through start(), which replaces the sources and
 * begins watching the provider, and then compares all six numbers at once as one text. A dash
 * stands for a number whose source has not delivered or has failed, which the tests keep apart
 * from a real 0. Numbers that depend on asynchronous loading or on server events are polled with
 * waitUntil, the others are read at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/dashboard_counts_provider.h"
#include "cashier/features/pos/tests/order_views_fixture.h"
#include "cashier/features/reservation/providers/reservation_providers.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

core::RestaurantTable tableIn(const std::string& id, core::TableStatus status) {
  core::RestaurantTable t;
  t.id = id;
  t.status = status;
  return t;
}

core::Reservation reservation(const std::string& id, const char* status) {
  core::Reservation r;
  r.id = id;
  r.status = status;
  return r;
}

// A kitchen status also marks two pieces of the line as fired, while nullopt leaves the line
// unfired. An empty waiter id is passed on as it is, so a row can tell "" from no waiter at all.
core::Order orderOf(const std::string& id, OrderType type, OrderStatus status,
                    std::optional<std::string> waiter, std::optional<std::string> kitchenStatus,
                    int64_t readyQuantity = 0) {
  core::Order o = sampleOrder(id, status);
  o.orderType = type;
  o.waiterId = std::move(waiter);
  core::OrderItem line = sampleLine("l-" + id, 2);
  line.firedQuantity = kitchenStatus ? 2 : 0;
  line.itemStatus = std::move(kitchenStatus);
  line.readyQuantity = readyQuantity;
  o.items = {line};
  return o;
}

std::string show(const std::optional<int64_t>& n) {
  return n ? std::to_string(*n) : "-";
}

// "active takeaway delivery | free reservations | ready", a dash for none.
std::string shown(const DashboardCounts& c) {
  return show(c.activeOrders) + " " + show(c.takeawayOrders) + " " + show(c.deliveryOrders) +
         " | " + show(c.freeTables) + " " + show(c.reservationsToday) + " | " + show(c.readyOrders);
}

class DashboardCountsTest : public OrderViewsTest {
 protected:
  void SetUp() override {
    OrderViewsTest::SetUp();
    // Late in the evening by UTC, already the next day in both test zones.
    clock.set(core::DateTime::utc(2025, 3, 5, 23, 30, 0).toLocal());
  }

  // The default sources give two free tables, t1 and t3, and two reservations, since the cancelled
  // r2 is not counted. Overrides in more come after the defaults, and tests that replace tables or
  // reservations rely on the later one winning.
  void start(std::vector<Override> more = {}) {
    std::vector<Override> sources{
        tablesProvider.overrideWithValue(std::vector<core::RestaurantTable>{
            tableIn("t1", core::TableStatus::free), tableIn("t2", core::TableStatus::occupied),
            tableIn("t3", core::TableStatus::free), tableIn("t4", core::TableStatus::reserved)}),
        reservationsByDateProvider.overrideWith(
            [](Ref&, const core::DateTime& day) -> QCoro::Task<core::List<core::Reservation>> {
              if (day != core::DateTime::local(2025, 3, 6)) {
                co_return std::vector<core::Reservation>(5, reservation("other-day", "pending"));
              }
              co_return std::vector<core::Reservation>{reservation("r1", "pending"),
                                                       reservation("r2", "cancelled"),
                                                       reservation("r3", "seated")};
            }),
    };
    for (auto& o : more) sources.push_back(std::move(o));
    startWatching(dashboardCountsProvider, client, std::move(sources));
  }

  std::string counts() { return shown(container->read(dashboardCountsProvider)); }
};

TEST_F(DashboardCountsTest, BeforeTheLocalOrdersLoadOnlyTheirNumbersAreMissing) {
  // The stream is captured by reference and has sent nothing yet, so the orders are unknown. It
  // has to be declared before start() and live as long as the provider listens.
  StreamController<core::List<core::Order>> local;
  start({activeOrdersProvider.overrideWith([&](Ref&) { return local.stream(); })});
  signIn("c1", core::UserRole::cashier);
  // The ready number is missing although a cashier is signed in, because it is counted from the
  // same orders.
  EXPECT_EQ(counts(), "- - - | 2 2 | -");

  local.add(core::List<core::Order>{});
  container->flush();
  EXPECT_EQ(counts(), "0 0 0 | 2 2 | 0");
}

TEST_F(DashboardCountsTest, WithoutTablesOrReservationsTheirNumbersAreMissing) {
  start({tablesProvider.overrideWithValue(std::nullopt),
         reservationsByDateProvider.overrideWith(
             [](Ref&, const core::DateTime&) -> QCoro::Task<core::List<core::Reservation>> {
               throw NetworkFailure("API klient hali tayyor emas");
               // Never reached, but the co_return makes the lambda a coroutine, so the failure is
               // delivered through the task instead of being thrown by the call itself.
               co_return core::List<core::Reservation>{};
             })});
  // The orders did load, as an empty list, hence the zeros. The ready number stays a dash because
  // nobody has signed in.
  ASSERT_TRUE(test_support::waitUntil([&] { return counts() == "0 0 0 | - - | -"; })) << counts();
}

TEST_F(DashboardCountsTest, ReadyOrdersCountOnceAndOnlyThoseTheEmployeeMaySee) {
  const std::vector<core::Order> orders{
      // Ready as a whole, and its line says so too.
      orderOf("o1", OrderType::dineIn, OrderStatus::ready, "w1", "READY"),
      orderOf("o2", OrderType::dineIn, OrderStatus::preparing, std::nullopt, "READY"),
      // Nothing finished, but pieces plated.
      orderOf("o3", OrderType::takeaway, OrderStatus::preparing, "w2", "PENDING", 1),
      orderOf("o4", OrderType::delivery, OrderStatus::confirmed, "w1", "COOKING"),
      // On the takeaway board, as kiosk orders are.
      orderOf("o5", OrderType::kiosk, OrderStatus::ready, "w2", std::nullopt),
      orderOf("o6", OrderType::delivery, OrderStatus::preparing, "", std::nullopt),
  };
  serveActive(orders);
  start();
  // Compares just the first five characters, the three order numbers, and leaves open what the
  // other sources show at this moment.
  EXPECT_EQ(shown(container->read(dashboardCountsProvider)).substr(0, 5), "- - -")
      << "nothing read from the store yet";
  // The takeaway number 1 is o3 alone: the kiosk order o5 counts as active but not as takeaway.
  // The deliveries are o4 and o6.
  ASSERT_TRUE(test_support::waitUntil([&] { return counts() == "6 1 2 | 2 2 | -"; }))
      << "nobody signed in: " << counts();

  signIn("w1", core::UserRole::waiter);
  // o3 and o5 belong to w2 and stay hidden from w1, whereas o2 has no waiter and is shown. w1's
  // own o4 is still cooking.
  EXPECT_EQ(counts(), "6 1 2 | 2 2 | 2") << "o1 and o2";
  signIn("c1", core::UserRole::cashier);
  EXPECT_EQ(counts(), "6 1 2 | 2 2 | 4") << "o1, o5, o2 and o3";

  connect();
  pushStatusChanged(server, "o4", "ready");
  EXPECT_TRUE(test_support::waitUntil([&] { return counts() == "6 1 2 | 2 2 | 5"; })) << counts();
  // Completing o1 takes it out of both the active and the ready number, 6 to 5 and 5 to 4. It is a
  // dine-in order, so takeaway and delivery do not move.
  pushStatusChanged(server, "o1", "completed");
  EXPECT_TRUE(test_support::waitUntil([&] { return counts() == "5 1 2 | 2 2 | 4"; })) << counts();
}

}  // namespace
}  // namespace cashier
