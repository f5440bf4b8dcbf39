/*
 * Checks how the orders repository keeps the local table in step with the server, in bulk and one
 * order at a time. The bulk read collects pages of active orders and may replace the cache only
 * once it is complete. A single event either changes the row in place, has the order fetched, or
 * does nothing. The tests tell these paths apart by the rows left behind, the number of requests
 * and the warnings in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_engine_json.h"
#include "cashier/features/pos/tests/orders_fixture.h"

#include "cashier/features/pos/data/orders_repository.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// At 100 orders a page this makes three pages of 100, 100 and 50, so the last one is short.
constexpr int kServerOrders = 250;

// Pads the number to three digits: 7 gives "s-007" and 249 gives "s-249". The min keeps the
// unsigned subtraction from wrapping when there are more than three digits.
std::string serverId(int i) {
  std::string digits = std::to_string(i);
  return "s-" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

// How the double serves the active orders, 250 of them.
struct ReconcileCase {
  const char* name;
  // Gets the page number, counted from 0, and that page's orders, and decides what the server
  // answers.
  std::function<PosAnswer(int page, const std::vector<core::Order>& items)> page;
  bool completes;
  // How many pages are asked for before the read ends or fails.
  size_t requests;
};

PosAnswer withTotal(int, const std::vector<core::Order>& items) {
  return ordersPageAnswer(items, kServerOrders);
}
// Without a total the read has to notice the end by itself: the third page holds 50 orders where
// 100 were asked for.
PosAnswer withoutTotal(int, const std::vector<core::Order>& items) {
  return ordersPageAnswer(items, std::nullopt);
}

const ReconcileCase kReconcileCases[] = {
    {"withTotal", withTotal, true, 3},
    {"withoutTotal", withoutTotal, true, 3},
    {"lastPageWithoutABody",
     [](int page, const std::vector<core::Order>& items) {
       // A 200 without a body is a failure and not an empty page. Taken as empty, it would pass
       // off the first 200 orders as the whole list.
       return page == 2 ? PosAnswer::bytes(200, {}) : withTotal(page, items);
     },
     false, 3},
    {"firstPageWithoutABodyOrTotal",
     [](int page, const std::vector<core::Order>& items) {
       return page == 0 ? PosAnswer::bytes(200, {}) : withoutTotal(page, items);
     },
     false, 1},
    {"serverDown",
     [](int page, const std::vector<core::Order>& items) {
       return page == 1 ? downAnswer() : withTotal(page, items);
     },
     false, 2},
};

class OrdersReconcileTest : public OrdersTest, public ::testing::WithParamInterface<ReconcileCase> {
 protected:
  // The two ages of 121 and 119 seconds lie on either side of the limit past which an order
  // unknown to the server is dropped. The paid and cancelled orders are far older but closed, and
  // s-000 is a draft here while the server has it as preparing.
  void SetUp() override {
    OrdersTest::SetUp();
    const auto updated = [&](core::Order o, std::chrono::seconds ago) {
      o.updatedAt = clock.now().subtract(ago);
      return o;
    };
    // The test below picks rows by position: 2 is the paid order, 3 the cancelled one and the last
    // is s-000.
    local = {updated(sampleOrder("stale"), 121s), updated(sampleOrder("recent"), 119s),
             updated(sampleOrder("paid", core::OrderStatus::completed), 3600s),
             updated(sampleOrder("dropped", core::OrderStatus::cancelled), 3600s),
             updated(sampleOrder(serverId(0), core::OrderStatus::draft), 3600s)};
    orders().upsertAll(local).get();
  }

  std::vector<core::Order> local;
};

// A complete read writes the server's orders and deletes the stale one in a single step. A failed
// read leaves the table as it was and logs one warning.
TEST_P(OrdersReconcileTest, TheServersActiveOrdersReplaceTheCacheOnlyAfterACompleteRead) {
  const ReconcileCase& c = GetParam();
  server.route("GET", api("/orders")).handle([&](const PosRequest& r) {
    const int page = r.queryValue(u"page").toInt();
    std::vector<core::Order> items;
    // Page 2 runs from 200 to 249, where the min cuts it off; a page past that would come out
    // empty.
    for (int i = page * 100; i < std::min(kServerOrders, page * 100 + 100); ++i) {
      items.push_back(sampleOrder(serverId(i), core::OrderStatus::preparing));
    }
    return c.page(page, items);
  });

  // Keeps the ids of each list the watcher emits, so that the steps in between can be checked as
  // well as the end.
  std::vector<std::set<std::string>> shown;
  auto listening = repo->watchActive().listen([&](const OrdersRepository::Orders& list) {
    std::set<std::string> ids;
    for (const auto& o : list) ids.insert(o.id);
    shown.push_back(std::move(ids));
  });
  // The cache is shown, and the read has failed or its result has been written.
  const auto settled = [&] {
    return !shown.empty() && (log.count(core::LogLevel::warning, "cashier.orders") > 0 ||
                              shown.back().count("stale") == 0);
  };
  ASSERT_TRUE(test_support::waitUntil(settled));
  // The paid and cancelled orders are in the table but not active, so the first list holds three
  // ids.
  EXPECT_EQ(shown.front(), (std::set<std::string>{"stale", "recent", serverId(0)}))
      << "the cache first";
  EXPECT_EQ(server.requests().size(), c.requests);
  for (size_t i = 0; i < server.requests().size(); ++i) {
    const PosRequest& r = server.requests()[i];
    EXPECT_EQ(r.target.toStdString(),
              api("/orders?active=true&page=" + std::to_string(i) + "&size=100").toStdString());
  }

  if (c.completes) {
    EXPECT_EQ(deletedIds(), "stale");
    EXPECT_EQ(shown.back().size(), 251U) << "the server's 250 and the recent one";
    for (const auto& ids : shown) {
      // The second character is checked too, since "stale" also begins with an s.
      const auto fromServer = std::count_if(ids.begin(), ids.end(), [](const std::string& id) {
        return id[0] == 's' && id[1] == '-';
      });
      // Before the write s-000 is the one server id in the table, afterwards there are 250. A
      // count in between would mean that a list was shown half written.
      EXPECT_TRUE(fromServer == 1 || fromServer == kServerOrders) << "one batch, no partial list";
    }
    EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.orders", "Fetched 250 active order(s)"), 1U);
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders"), 0U);
  } else {
    EXPECT_EQ(deletedIds(), "");
    EXPECT_EQ(stored(serverId(0)), local.back()) << "nothing of the read was written";
    EXPECT_FALSE(stored(serverId(1)).has_value());
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders",
                        "orders.active refresh failed (using cache): "),
              1U);
  }
  // Closed orders are missing from the server's active list as well, yet they must survive both a
  // complete and a failed read.
  EXPECT_EQ(stored("paid"), local[2]);
  EXPECT_EQ(stored("dropped"), local[3]);
}

INSTANTIATE_TEST_SUITE_P(Pages, OrdersReconcileTest, ::testing::ValuesIn(kReconcileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same full page comes back whatever page is asked for, so neither a short page nor a total
// ends the read. It stops after the second request, which brings nothing new, and the result holds
// 100 orders, not 200.
TEST_F(OrdersTest, AServerThatIgnoresThePageAndGivesNoTotalEndsTheRead) {
  std::vector<core::Order> items;
  for (int i = 0; i < 100; ++i) items.push_back(sampleOrder(serverId(i)));
  server.route("GET", api("/orders")).answer(ordersListAnswer(items));
  const auto read = finish(repo->_fetchActive());
  EXPECT_EQ(read.size(), 100U);
  EXPECT_EQ(server.requests().size(), 2U);
}

// An event as the WebSocket hands it over.
core::WsPayload payload(const std::string& object) {
  return wsPayloadOf(object);
}

// The local row and the server's answer for o1 differ in status and note, so the row left after an
// event shows which path was taken.
class OrderEventsTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    kept = sampleOrder("o1");
    core::OrderItem first = sampleLine("l1");
    // A count of 1 and a status other than ready let the tests see that an event without a count
    // changes the status alone.
    first.readyQuantity = 1;
    first.itemStatus = "COOKING";
    kept.items = {first, sampleLine("l2")};
    // The row is an hour old, so a change made in place shows in its new updatedAt.
    kept.updatedAt = clock.now().subtract(1h);
    fetched = sampleOrder("o1", core::OrderStatus::ready);
    fetched.note = "as the server has it";
    server.route("GET", api("/orders/o1")).answer(orderAnswer(fetched, 3));
    server.route("GET", api("/orders/o2")).answer(orderAnswer(sampleOrder("o2"), std::nullopt));
  }

  core::Order kept;     // the local row
  core::Order fetched;  // what the server answers for it
};

// An event with a whole order is written as it stands, whatever its type. A known status or the
// progress of a line held here is patched in without a request. A status or line this till does
// not know, and the events for changed lines or an update, lead to a fetch. An event lacking its
// field, or of another type, changes nothing.
TEST_F(OrderEventsTest, EachEventTypeChangesTheRowByItsRule) {
  core::Order whole = sampleOrder("o1", core::OrderStatus::paymentWaiting);
  whole.note = "pushed whole";
  const auto withStatus = [&](core::OrderStatus status) {
    core::Order o = kept;
    o.status = status;
    // A patched row is stamped with the present time, and the comparison is exact, so it relies on
    // the test's clock standing still.
    o.updatedAt = clock.now();
    return o;
  };
  const auto withLine = [&](const char* status, int64_t ready) {
    core::Order o = kept;
    std::vector<core::OrderItem> items = o.items.items();
    items[0].itemStatus = status;
    items[0].readyQuantity = ready;
    o.items = items;
    o.updatedAt = clock.now();
    return o;
  };
  // The event says "ready" in lower case while the row is expected to hold "READY": the line's
  // status is stored in capitals.
  const std::string kitchen = R"({"orderId":"o1","itemId":"l1","itemStatus":"ready"})";
  const std::string kitchenCounted =
      R"({"orderId":"o1","itemId":"l1","itemStatus":"ready","readyQuantity":2})";
  const std::string kitchenOtherLine = R"({"orderId":"o1","itemId":"l9","itemStatus":"ready"})";
  struct Case {
    const char* name;
    const char* type;
    std::string payload;
    std::optional<core::Order> expected;  // the row of o1 afterwards
    size_t fetches;
  };
  const std::vector<Case> cases = {
      {"any type with a whole order", "order.somethingNew", R"({"order":)" + orderText(whole) + "}",
       whole, 0},
      {"a known status", "order.statusChanged", R"({"orderId":"o1","toStatus":"preparing"})",
       withStatus(core::OrderStatus::preparing), 0},
      {"a status this till cannot name", "order.statusChanged",
       R"({"orderId":"o1","toStatus":"COMPLETED"})", fetched, 1},
      {"a status event without its status", "order.statusChanged", R"({"orderId":"o1"})", kept, 0},
      {"kitchen progress without a count", "order.itemStatusChanged", kitchen, withLine("READY", 1),
       0},
      {"kitchen progress with a count", "order.itemStatusChanged", kitchenCounted,
       withLine("READY", 2), 0},
      {"kitchen progress of a line not here", "order.itemStatusChanged", kitchenOtherLine, fetched,
       1},
      {"kitchen progress without an item", "order.itemStatusChanged",
       R"({"orderId":"o1","itemStatus":"READY"})", kept, 0},
      {"lines changed", "order.itemsChanged", R"({"orderId":"o1"})", fetched, 1},
      {"updated", "order.updated", R"({"orderId":"o1"})", fetched, 1},
      {"another type", "order.printed", R"({"orderId":"o1"})", kept, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the row back to its starting point, since the case before may have changed it.
    orders().upsert(kept).get();
    server.clearRequests();
    finish(repo->applyOrderEvent(c.type, payload(c.payload)));
    // The request count separates a row patched here from one read back from the server.
    EXPECT_EQ(server.requests().size(), c.fetches);
    EXPECT_EQ(stored("o1"), c.expected);
  }
  // Events that were passed over for a missing field did not count as failures.
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders"), 0U);
}

// An event tells too little to build a row from, so the whole order is read from the server and
// the row is that answer as it stands.
TEST_F(OrderEventsTest, AnOrderMissingHereIsFetchedRatherThanMadeUpFromTheEvent) {
  const std::vector<std::pair<const char*, std::string>> events = {
      {"order.statusChanged", R"({"orderId":"o2","toStatus":"ready"})"},
      {"order.itemStatusChanged", R"({"orderId":"o2","itemId":"l1","itemStatus":"READY"})"},
  };
  for (const auto& [type, body] : events) {
    SCOPED_TRACE(type);
    server.clearRequests();
    finish(repo->applyOrderEvent(type, payload(body)));
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests().front().path, api("/orders/o2"));
    EXPECT_EQ(stored("o2"), sampleOrder("o2"));
  }
}

// An orderId of the wrong type or an order without its fields must not escape from applyOrderEvent
// as an exception: it ends as one warning naming the event's type.
TEST_F(OrderEventsTest, AnEventThatCannotBeAppliedIsLoggedAndLeavesTheRowAsItWas) {
  orders().upsert(kept).get();
  const struct {
    const char* type;
    std::string payload;
  } cases[] = {
      {"order.statusChanged", R"({"orderId":7,"toStatus":"ready"})"},
      {"order.updated", R"({"orderId":[]})"},
      {"order.created", R"({"order":{"id":"o1"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The log gathers over the cases, so the growth by one is checked besides the count for this
    // type.
    const auto before = log.count(core::LogLevel::warning, "cashier.orders");
    finish(repo->applyOrderEvent(c.type, payload(c.payload)));
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders",
                        std::string("applyOrderEvent(") + c.type + ") failed: "),
              1U);
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders"), before + 1);
    EXPECT_EQ(stored("o1"), kept);
  }
  EXPECT_TRUE(server.requests().empty());

  // A database that cannot write.
  (void)db->close();
  finish(repo->applyOrderEvent("order.statusChanged",
                               payload(R"({"orderId":"o1","toStatus":"ready"})")));
  // The first of the two was logged for the numeric orderId above, the second for the closed
  // database.
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders",
                      "applyOrderEvent(order.statusChanged) failed: "),
            2U);
}

// A server that is down is treated apart from an event that cannot be applied: the row stays and
// no warning is written.
TEST_F(OrderEventsTest, AFailedFetchIsNotLoggedAndLeavesTheRow) {
  orders().upsert(kept).get();
  // Takes the place of the answer given in SetUp, which would have changed the row.
  server.route("GET", api("/orders/o1")).answer(downAnswer());
  finish(repo->applyOrderEvent("order.updated", payload(R"({"orderId":"o1"})")));
  EXPECT_EQ(stored("o1"), kept);
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders"), 0U);
}

}  // namespace
}  // namespace cashier
