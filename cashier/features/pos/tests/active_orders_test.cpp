/*
 * Tests the active orders list and the per-table bills derived from it, through real providers in
 * a container. One test runs without an API client, one against a test server with HTTP and a web
 * socket, and one with the list replaced by a local stream. Orders are compared as joined ids, so
 * one string checks both content and order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Joins ids with commas in list order: o2 then o1 gives "o2,o1", and an empty list gives an empty
// string.
std::string idsOf(const core::List<core::Order>& orders) {
  std::string ids;
  for (const auto& o : orders) ids += (ids.empty() ? "" : ",") + o.id;
  return ids;
}

// The minute sets the order's time within one fixed hour, so a higher minute means a newer order.
core::Order atTable(const std::string& id, const std::string& table, core::OrderStatus status,
                    int minute) {
  core::Order o = sampleOrder(id, status, core::DateTime::utc(2025, 3, 5, 8, minute, 0));
  o.tableId = table;
  return o;
}

class ActiveOrdersTest : public OrdersTest {
 protected:
  std::unique_ptr<ProviderContainer> containerWith(std::shared_ptr<ApiClient> api,
                                                   std::vector<Override> more = {}) {
    std::vector<Override> overrides = baseOverrides(std::move(api));
    for (auto& o : more) overrides.push_back(std::move(o));
    return std::make_unique<ProviderContainer>(std::move(overrides));
  }
};

TEST_F(ActiveOrdersTest, WithoutARepositoryTheListFailsAndATableHasNoBills) {
  const auto container = containerWith(nullptr);
  const auto active = container->read(activeOrdersProvider);
  ASSERT_TRUE(active.hasError());
  // The stored error is rethrown to reach its text. An error of another type passes the handler
  // below, leaves the test body and fails the test.
  try {
    std::rethrow_exception(active.error());
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Buyurtmalar ombori tayyor emas");
  }
  // The bills do not pass the list's failure on; a table simply has none.
  EXPECT_TRUE(container->read(tableBillsProvider("t1")).empty());
  EXPECT_TRUE(server.requests().empty());
}

// From its first read on, with nobody watching, every order event that
// carries a payload reaches the local store and the list.
TEST_F(ActiveOrdersTest, OrderEventsWithAPayloadReachTheStoreAndTheList) {
  const core::Order first = atTable("o1", "t1", core::OrderStatus::confirmed, 1);
  // The server lists o1 alone, so o2 can reach the list only through the pushed event.
  server.route("GET", api("/orders")).answer(ordersListAnswer({first}));
  auto ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  const auto container = containerWith(client, {wsClientProvider.overrideWithValue(ws)});
  const auto listed = [&] {
    const auto active = container->read(activeOrdersProvider);
    return active.hasValue() ? idsOf(*active.value()) : std::string("(none)");
  };
  // Waiting for the fetched list before connecting keeps the first fetch and the pushed events
  // apart.
  ASSERT_TRUE(test_support::waitUntil([&] { return listed() == "o1"; })) << "the server's list";
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(1));

  const core::Order second = atTable("o2", "t1", core::OrderStatus::draft, 2);
  // An event pushed by its type alone comes first, so the test also shows that it does not hold up
  // the full event after it.
  server.pushType("order.updated");
  pushWithOrder(server, "order.created", second);
  // The store and the list are awaited separately because the events arrive asynchronously. With
  // o2 at minute 2 and o1 at minute 1, the newest-first list reads "o2,o1".
  ASSERT_TRUE(test_support::waitUntil([&] { return stored("o2").has_value(); }));
  EXPECT_TRUE(test_support::waitUntil([&] { return listed() == "o2,o1"; })) << listed();
  EXPECT_EQ(idsOf(container->read(tableBillsProvider("t1"))), "o2,o1");

  pushStatusChanged(server, "o1", "completed");
  EXPECT_TRUE(test_support::waitUntil([&] { return listed() == "o2"; })) << listed();
  EXPECT_EQ(idsOf(container->read(tableBillsProvider("t1"))), "o2");
  // Counted after all the events, so a fetch started by any of them would raise the number above
  // 1.
  EXPECT_EQ(server.requests("GET", api("/orders")).size(), 1U) << "one reconcile at the first read";
  ws->dispose();
}

TEST_F(ActiveOrdersTest, ATablesBillsAreItsOpenOrdersNewestFirst) {
  StreamController<core::List<core::Order>> local;
  // The stream stands in for the server and the store, so the list changes only when the test adds
  // to it.
  const auto container = containerWith(
      client, {activeOrdersProvider.overrideWith([&](Ref&) { return local.stream(); })});
  const auto bills = [&](const std::string& table) {
    return idsOf(container->read(tableBillsProvider(table)));
  };
  EXPECT_EQ(bills("t1"), "") << "before the active orders have a value";

  // For t1 the two newest orders, at minutes 9 and 8, are completed and cancelled and drop out.
  // Minutes 5, 3 and 1 remain, which gives "new,mid,old"; a draft and an order waiting for payment
  // still count as open.
  local.add(std::vector<core::Order>{
      atTable("old", "t1", core::OrderStatus::confirmed, 1),
      atTable("paid", "t1", core::OrderStatus::completed, 9),
      atTable("new", "t1", core::OrderStatus::paymentWaiting, 5),
      atTable("gone", "t1", core::OrderStatus::cancelled, 8),
      atTable("other", "t2", core::OrderStatus::draft, 3),
      atTable("mid", "t1", core::OrderStatus::draft, 3),
  });
  container->flush();
  EXPECT_EQ(bills("t1"), "new,mid,old");
  EXPECT_EQ(bills("t2"), "other");
  EXPECT_EQ(bills("t3"), "");

  local.add(std::vector<core::Order>{atTable("old", "t1", core::OrderStatus::confirmed, 1)});
  container->flush();
  EXPECT_EQ(bills("t1"), "old") << "follows the list";
}

}  // namespace
}  // namespace cashier
