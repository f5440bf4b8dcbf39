/*
 * Puts the order action tests on the demo adapter. The base set-up runs first, then the client is
 * replaced before makeContainer is called, and the service is read from that new container.
 */
#include "cashier/features/orders_overview/tests/overview_demo_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"

namespace cashier {

void OverviewDemoTest::SetUp() {
  OrderActionsTest::SetUp();
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  client = std::make_shared<ApiClient>(config, timers,
                                       std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  container = makeContainer(core::ServiceMode::fastfood);
  service = container->read(orderActionServiceProvider);
  ASSERT_NE(service, nullptr);
}

size_t OverviewDemoTest::paidEntries() {
  size_t entries = 0;
  // The visitor ignores the entry itself, so a loading entry counts the same as a finished one.
  orderPaidProvider.forEachElement(*container, [&](auto&) { ++entries; });
  return entries;
}

std::string OverviewDemoTest::status(const Result<VersionedOrder>& result) {
  // A failure comes back as its text, so one string comparison covers both outcomes.
  if (!result) return result.failure().toString();
  return std::string(core::enumName(result.value().order.status));
}

}  // namespace cashier
