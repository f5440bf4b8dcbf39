#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/features/orders_overview/application/settled_order_gate.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"

namespace cashier {
namespace {

using core::OrderStatus;

// The overview's actions in demo mode: the same container over the demo
// adapter in place of the server.
class OverviewDemoTest : public OrderActionsTest {
 protected:
  void SetUp() override {
    OrderActionsTest::SetUp();
    const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
    client = std::make_shared<ApiClient>(
        config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
    container = makeContainer(core::ServiceMode::fastfood);
    service = container->read(orderActionServiceProvider);
    ASSERT_NE(service, nullptr);
  }

  size_t paidEntries() {
    size_t entries = 0;
    orderPaidProvider.forEachElement(*container, [&](auto&) { ++entries; });
    return entries;
  }

  std::string status(const Result<VersionedOrder>& result) {
    if (!result) return result.failure().toString();
    return std::string(core::enumName(result.value().order.status));
  }
};

TEST_F(OverviewDemoTest, ATakeawayTicketGoesThroughTheKitchenIsPaidByThePlatformAndClosed) {
  const auto repo = container->read(ordersRepositoryProvider);
  ASSERT_NE(repo, nullptr);
  const auto made = finish(repo->createOrder({.orderType = core::OrderType::takeaway}));
  ASSERT_TRUE(made) << made.failure().toString();
  const auto priced = finish(
      repo->patchItems(made.value().order.id, made.value().version,
                       ItemsPatch{.items = {sampleLine("l1")}, .subtotal = 60000, .total = 60000}));
  ASSERT_TRUE(priced) << priced.failure().toString();
  const core::Order ticket = priced.value().order;
  ASSERT_EQ(ticket.total, 60000);

  EXPECT_FALSE(finish(isSettledQueueOrder(*container, ticket)));
  EXPECT_EQ(status(finish(service->advance(ticket, "demo-emp", std::nullopt))), "preparing");
  EXPECT_EQ(status(finish(service->advance(ticket, "demo-emp", std::nullopt))), "ready");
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
