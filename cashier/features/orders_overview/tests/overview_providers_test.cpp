/*
 * Checks the overview's providers against a scripted server: shift history, delivery platform
 * details, the order service and the paid flag. SetUp scripts the pages of closed orders; the
 * tests read through a container, turn the result or the Failure into one string, and count the
 * recorded requests to tell a shared value from a fresh read. Containers made without a repository
 * must give empty answers and send nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"

namespace cashier {
namespace {

using core::OrderStatus;

// With a null session the order keeps whatever sampleOrder gave it.
core::Order closed(const std::string& id, OrderStatus status, core::DateTime createdAt,
                   const char* session) {
  core::Order o = sampleOrder(id, status, createdAt);
  if (session) o.cashierSessionId = session;
  return o;
}

// Joins the ids in list order, so one comparison checks both which orders came and how they were
// sorted.
std::string idsOf(const OrderList& orders) {
  std::string ids;
  for (const auto& o : orders) ids += (ids.empty() ? "" : ",") + o.id;
  return ids;
}

class OverviewProvidersTest : public OrderActionsTest {
 protected:
  void SetUp() override {
    OrderActionsTest::SetUp();
    // The two times lie on either side of the 08:00 in the shift key. So c1 belongs by its time
    // although its session is s0, c2 belongs by its session s1 although it is older, and c3
    // belongs by neither.
    const core::DateTime today = core::DateTime::local(2025, 3, 5, 10, 0, 0);
    const core::DateTime yesterday = core::DateTime::local(2025, 3, 4, 22, 0, 0);
    // Completed: the "total" says 5, but the third page is empty.
    page("completed", "0",
         {closed("c1", OrderStatus::completed, today, "s0"),
          closed("c2", OrderStatus::completed, yesterday, "s1")},
         5);
    page("completed", "1", {closed("c3", OrderStatus::completed, yesterday, "s0")}, 5);
    page("completed", "2", {}, 5);
    page("cancelled", "0",
         {closed("x1", OrderStatus::cancelled, today.add(std::chrono::minutes(5)), nullptr)}, 1);
  }

  // Status, page and size must all match, so a request with another page size does not reach this
  // route. The two texts are captured as pointers and must outlive the route, as string literals
  // do.
  void page(const char* status, const char* number, const std::vector<core::Order>& orders,
            int total) {
    server
        .routeWhen([status, number](const PosRequest& r) {
          return r.method == "GET" && r.path == api("/orders") &&
                 r.queryValue("status") == QLatin1String(status) &&
                 r.queryValue("page") == QLatin1String(number) &&
                 r.queryValue("size") == QLatin1String("100");
        })
        .answer(ordersPageAnswer(orders, total));
  }

  static ShiftHistoryKey shift(std::optional<OrderStatus> status) {
    return {"s1", core::DateTime::local(2025, 3, 5, 8, 0, 0), status};
  }

  // finish() rethrows a failed read as a Failure; its text is returned so that tests compare
  // errors and id lists alike.
  std::string history(ProviderContainer& in, const ShiftHistoryKey& key) {
    try {
      return idsOf(finish(in.readFuture(shiftHistoryProvider(key))));
    } catch (const Failure& failure) {
      return failure.toString();
    }
  }
};

TEST_F(OverviewProvidersTest, TheShiftHistoryIsTheServersClosedOrdersOfThisShiftNewestFirst) {
  // Newest first: x1 at 10:05, c1 at 10:00, c2 from the evening before. The two statuses are
  // fetched separately and merged, and c3 is filtered out.
  EXPECT_EQ(history(*container, shift(std::nullopt)), "x1,c1,c2");
  EXPECT_EQ(history(*container, shift(OrderStatus::completed)), "c1,c2");
  // The completed pages bring 3 orders against a stated total of 5, so reading goes on until the
  // empty third page. The single cancelled order meets its total of 1, so one page is enough.
  EXPECT_EQ(sent("GET", "/orders").size(), 7U) << "three pages, one, and three again";

  server.clearRoutes();
  server.route("GET", api("/orders")).answer(PosAnswer::jsonText(500, R"({"detail": "down"})"));
  EXPECT_EQ(history(*container, shift(OrderStatus::cancelled)), "NetworkFailure(HTTP 500)");

  auto unlinked = makeContainer(core::ServiceMode::restaurant, FiscalFlag::off, false);
  server.clearRequests();
  EXPECT_EQ(history(*unlinked, shift(std::nullopt)), "");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(OverviewProvidersTest, AHistoryEntryGoesWithItsLastWatcherAndAnInvalidatedFamilyReadsAgain) {
  const auto key = shift(OrderStatus::cancelled);
  {
    // This subscription keeps the entry alive, so the read below shares its request and only one
    // GET is sent.
    auto screen = container->listen(shiftHistoryProvider(key), [](const AsyncValue<OrderList>&) {});
    EXPECT_EQ(history(*container, key), "x1");
    EXPECT_EQ(sent("GET", "/orders").size(), 1U);
    // What the action sheet does after a status action.
    container->invalidate(shiftHistoryProvider);
    // Nothing has read the entry since the invalidation: being watched is enough to make it ask
    // the server again.
    EXPECT_TRUE(server.waitForRequests(2));
    // The request's arrival is not yet its result, so the test waits for loading to end before the
    // watcher goes out of scope.
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return !container->read(shiftHistoryProvider(key)).isLoading(); }));
  }
  // The watcher closed with the block above; the flush gives the container its turn to drop the
  // unwatched entry.
  container->flush();
  EXPECT_FALSE(container->contains(shiftHistoryProvider(key)));
  EXPECT_EQ(history(*container, key), "x1");
  EXPECT_EQ(sent("GET", "/orders").size(), 3U) << "a screen that reopens reads afresh";
}

TEST_F(OverviewProvidersTest, TheDeliveryPlatformsDetailsComeByOrderIdOrAsAnError) {
  const auto details = [this](ProviderContainer& in) -> std::string {
    try {
      std::string text;
      for (const auto& [id, info] : finish(in.readFuture(aggregatorInfoProvider))) {
        text += id + "=" + info.externalId + ";";
      }
      return text;
    } catch (const Failure& failure) {
      return failure.toString();
    }
  };
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(
          200, R"({"items": [{"orderId": "o2", "source": "UZUM_TEZKOR", "externalId": "U-9"},)"
               R"({"orderId": "o1", "source": "YANDEX_EATS", "externalId": "Y-77",)"
               R"("courierPhone": "+998901234567"}]})"));
  // The server lists o2 first, but the details come out ordered by order id.
  EXPECT_EQ(details(*container), "o1=Y-77;o2=U-9;");
  // Dropping the entry here also makes the next read go to the new route and not reuse this
  // result.
  container->flush();
  EXPECT_FALSE(container->contains(aggregatorInfoProvider));

  server.clearRoutes();
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items": [{"orderId": "o1"}]})"));
  // An item without its source and external id fails the whole read; it is not skipped to leave an
  // empty list.
  EXPECT_NE(details(*container).find("Failure"), std::string::npos) << "a malformed item";

  auto unlinked = makeContainer(core::ServiceMode::restaurant, FiscalFlag::off, false);
  server.clearRequests();
  EXPECT_EQ(details(*unlinked), "");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(OverviewProvidersTest, WithoutARepositoryThereIsNoServiceAndNoOrderIsPaid) {
  auto unlinked = makeContainer(core::ServiceMode::fastfood, FiscalFlag::off, false);
  EXPECT_EQ(unlinked->read(orderActionServiceProvider), nullptr);
  EXPECT_FALSE(finish(unlinked->readFuture(orderPaidProvider(sampleOrder("o1")))));
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace cashier
