#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "cashier/features/orders_overview/application/settled_order_gate.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/overview_demo_fixture.h"

namespace cashier {
namespace {

using core::OrderStatus;

TEST_F(OverviewDemoTest, ADayOfOrderEventsKeepsOnlyThePaidEntriesSomethingWatches) {
  ProviderSubscription sheet;
  size_t awaited = 0;  // before the end of the gate's turn
  size_t most = 0;     // after it
  core::Order order = sampleOrder("o0", OrderStatus::preparing);
  order.orderType = core::OrderType::takeaway;
  for (int event = 0; event < 10000; ++event) {
    // Every event brings a new value of one of fifty orders.
    order.id = "o" + std::to_string(event % 50);
    order.updatedAt = order.createdAt.add(std::chrono::seconds(event));
    // The action sheet opens on another order now and then and watches it.
    if (event % 500 == 0) {
      sheet = container->listen(orderPaidProvider(order), [](const AsyncValue<bool>&) {});
    }
    (void)finish(isSettledQueueOrder(*container, order));
    awaited = std::max(awaited, paidEntries());
    container->flush();
    most = std::max(most, paidEntries());
  }
  EXPECT_EQ(awaited, 2U) << "the watched entry, and the one the gate read";
  EXPECT_EQ(most, 1U) << "the watched entry alone";
  EXPECT_EQ(paidEntries(), 1U);
  sheet.close();
  container->flush();
  EXPECT_EQ(paidEntries(), 0U);
}

}  // namespace
}  // namespace cashier
