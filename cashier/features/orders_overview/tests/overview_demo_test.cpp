/*
 * Walks one takeaway order through its life in demo mode: created, priced, cooked, refused
 * completion while unpaid, handed to the courier, completed and found in the shift history. The
 * steps must run in this order, since each one builds on the state the earlier calls left behind.
 */
#include <gtest/gtest.h>

#include "cashier/features/orders_overview/application/settled_order_gate.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/overview_demo_fixture.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"

namespace cashier {
namespace {

using core::OrderStatus;

TEST_F(OverviewDemoTest, ATakeawayTicketGoesThroughTheKitchenIsPaidByThePlatformAndClosed) {
  const auto repo = container->read(ordersRepositoryProvider);
  ASSERT_NE(repo, nullptr);
  const auto made = finish(repo->createOrder({.orderType = core::OrderType::takeaway}));
  ASSERT_TRUE(made) << made.failure().toString();
  const auto priced = finish(
      repo->patchItems(made.value().order.id, made.value().version,
                       ItemsPatch{.items = {sampleLine("l1")}, .subtotal = 60000, .total = 60000}));
  ASSERT_TRUE(priced) << priced.failure().toString();
  // This one copy goes to every later call without being refreshed. The first advance answers
  // "preparing" and the second "ready" for the same argument, so the next status does not come
  // from the copy's own status.
  const core::Order ticket = priced.value().order;
  ASSERT_EQ(ticket.total, 60000);

  EXPECT_FALSE(finish(isSettledQueueOrder(*container, ticket)));
  EXPECT_EQ(status(finish(service->advance(ticket, "demo-emp", std::nullopt))), "preparing");
  EXPECT_EQ(status(finish(service->advance(ticket, "demo-emp", std::nullopt))), "ready");
  // A ready but unpaid order cannot be completed. The same call succeeds below, once the hand-over
  // has recorded a payment of the full 60000.
  EXPECT_EQ(status(finish(service->advance(ticket, "demo-emp", std::nullopt))),
            "ConflictFailure(Avval to'lov qilinishi kerak)");
  const auto paid = finish(service->handOverToCourier(ticket, "demo-emp"));
  ASSERT_TRUE(paid) << paid.failure().toString();
  EXPECT_EQ(paid.value().amount, 60000);
  EXPECT_TRUE(finish(isSettledQueueOrder(*container, ticket)));
  EXPECT_EQ(status(finish(service->advance(ticket, "demo-emp", std::nullopt))), "completed");

  const ShiftHistoryKey shift{*ticket.cashierSessionId, ticket.createdAt, OrderStatus::completed};
  const OrderList history = finish(container->readFuture(shiftHistoryProvider(shift)));
  ASSERT_EQ(history.size(), 1U);
  EXPECT_EQ(history[0].id, ticket.id);
  EXPECT_TRUE(finish(container->readFuture(aggregatorInfoProvider)).empty());
}

}  // namespace
}  // namespace cashier
