#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/orders_fixture.h"

#include "cashier/features/pos/data/orders_repository.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

constexpr int kServerOrders = 250;

std::string serverId(int i) {
  std::string digits = std::to_string(i);
  return "s-" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

// How the double serves the active orders, 250 of them.
struct ReconcileCase {
  const char* name;
  std::function<PosAnswer(int page, const Json& items)> page;
  bool completes;
  size_t requests;
};

PosAnswer withTotal(int, const Json& items) {
  return PosAnswer::json(200, {{"items", items}, {"total", kServerOrders}});
}
PosAnswer withoutTotal(int, const Json& items) {
  return PosAnswer::json(200, {{"items", items}});
}

const ReconcileCase kReconcileCases[] = {
    {"withTotal", withTotal, true, 3},
    {"withoutTotal", withoutTotal, true, 3},
    {"lastPageWithoutABody",
     [](int page, const Json& items) {
       return page == 2 ? PosAnswer::bytes(200, {}) : withTotal(page, items);
     },
     false, 3},
    {"firstPageWithoutABodyOrTotal",
     [](int page, const Json& items) {
       return page == 0 ? PosAnswer::bytes(200, {}) : withoutTotal(page, items);
     },
     false, 1},
    {"serverDown",
     [](int page, const Json& items) {
       return page == 1 ? PosAnswer::json(503, {{"detail", "down"}}) : withTotal(page, items);
     },
     false, 2},
};

class OrdersReconcileTest : public OrdersTest, public ::testing::WithParamInterface<ReconcileCase> {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    const auto updated = [&](core::Order o, std::chrono::seconds ago) {
      o.updatedAt = clock.now().subtract(ago);
      return o;
    };
    local = {updated(sampleOrder("stale"), 121s), updated(sampleOrder("recent"), 119s),
             updated(sampleOrder("paid", core::OrderStatus::completed), 3600s),
             updated(sampleOrder("dropped", core::OrderStatus::cancelled), 3600s),
             updated(sampleOrder(serverId(0), core::OrderStatus::draft), 3600s)};
    orders().upsertAll(local).get();
  }

  std::vector<core::Order> local;
};

TEST_P(OrdersReconcileTest, TheServersActiveOrdersReplaceTheCacheOnlyAfterACompleteRead) {
  const ReconcileCase& c = GetParam();
  server.route("GET", api("/orders")).handle([&](const PosRequest& r) {
    const int page = r.queryValue(u"page").toInt();
    Json items = Json::array();
    for (int i = page * 100; i < std::min(kServerOrders, page * 100 + 100); ++i) {
      items.push_back(sampleOrder(serverId(i), core::OrderStatus::preparing).toJson());
    }
    return c.page(page, items);
  });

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
      const auto fromServer = std::count_if(ids.begin(), ids.end(), [](const std::string& id) {
        return id[0] == 's' && id[1] == '-';
      });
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
  EXPECT_EQ(stored("paid"), local[2]);
  EXPECT_EQ(stored("dropped"), local[3]);
}

INSTANTIATE_TEST_SUITE_P(Pages, OrdersReconcileTest, ::testing::ValuesIn(kReconcileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrdersTest, AServerThatIgnoresThePageAndGivesNoTotalEndsTheRead) {
  Json items = Json::array();
  for (int i = 0; i < 100; ++i) items.push_back(sampleOrder(serverId(i)).toJson());
  server.route("GET", api("/orders")).answer(PosAnswer::json(200, {{"items", items}}));
  const auto read = finish(repo->_fetchActive());
  EXPECT_EQ(read.size(), 100U);
  EXPECT_EQ(server.requests().size(), 2U);
}

// An event as the WebSocket hands it over.
core::WsPayload payload(Json object) {
  return core::makeWsPayload(std::move(object));
}

class OrderEventsTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    kept = sampleOrder("o1");
    core::OrderItem first = sampleLine("l1");
    first.readyQuantity = 1;
    first.itemStatus = "COOKING";
    kept.items = {first, sampleLine("l2")};
    kept.updatedAt = clock.now().subtract(1h);
    fetched = sampleOrder("o1", core::OrderStatus::ready);
    fetched.note = "as the server has it";
    server.route("GET", api("/orders/o1"))
        .answer(PosAnswer::json(200, {{"order", fetched.toJson()}, {"version", 3}}));
    server.route("GET", api("/orders/o2"))
        .answer(PosAnswer::json(200, {{"order", sampleOrder("o2").toJson()}}));
  }

  core::Order kept;     // the local row
  core::Order fetched;  // what the server answers for it
};

TEST_F(OrderEventsTest, EachEventTypeChangesTheRowByItsRule) {
  core::Order whole = sampleOrder("o1", core::OrderStatus::paymentWaiting);
  whole.note = "pushed whole";
  const auto withStatus = [&](core::OrderStatus status) {
    core::Order o = kept;
    o.status = status;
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
  const Json kitchen{{"orderId", "o1"}, {"itemId", "l1"}, {"itemStatus", "ready"}};
  Json kitchenCounted = kitchen;
  kitchenCounted["readyQuantity"] = 2;
  Json kitchenOtherLine = kitchen;
  kitchenOtherLine["itemId"] = "l9";
  struct Case {
    const char* name;
    const char* type;
    Json payload;
    std::optional<core::Order> expected;  // the row of o1 afterwards
    size_t fetches;
  };
  const std::vector<Case> cases = {
      {"any type with a whole order", "order.somethingNew", {{"order", whole.toJson()}}, whole, 0},
      {"a known status",
       "order.statusChanged",
       {{"orderId", "o1"}, {"toStatus", "preparing"}},
       withStatus(core::OrderStatus::preparing),
       0},
      {"a status this till cannot name",
       "order.statusChanged",
       {{"orderId", "o1"}, {"toStatus", "COMPLETED"}},
       fetched,
       1},
      {"a status event without its status", "order.statusChanged", {{"orderId", "o1"}}, kept, 0},
      {"kitchen progress without a count", "order.itemStatusChanged", kitchen, withLine("READY", 1),
       0},
      {"kitchen progress with a count", "order.itemStatusChanged", kitchenCounted,
       withLine("READY", 2), 0},
      {"kitchen progress of a line not here", "order.itemStatusChanged", kitchenOtherLine, fetched,
       1},
      {"kitchen progress without an item",
       "order.itemStatusChanged",
       {{"orderId", "o1"}, {"itemStatus", "READY"}},
       kept,
       0},
      {"lines changed", "order.itemsChanged", {{"orderId", "o1"}}, fetched, 1},
      {"updated", "order.updated", {{"orderId", "o1"}}, fetched, 1},
      {"another type", "order.printed", {{"orderId", "o1"}}, kept, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    orders().upsert(kept).get();
    server.clearRequests();
    finish(repo->applyOrderEvent(c.type, payload(c.payload)));
    EXPECT_EQ(server.requests().size(), c.fetches);
    EXPECT_EQ(stored("o1"), c.expected);
  }
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders"), 0U);
}

TEST_F(OrderEventsTest, AnOrderMissingHereIsFetchedRatherThanMadeUpFromTheEvent) {
  const std::vector<std::pair<const char*, Json>> events = {
      {"order.statusChanged", {{"orderId", "o2"}, {"toStatus", "ready"}}},
      {"order.itemStatusChanged", {{"orderId", "o2"}, {"itemId", "l1"}, {"itemStatus", "READY"}}},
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

TEST_F(OrderEventsTest, AnEventThatCannotBeAppliedIsLoggedAndLeavesTheRowAsItWas) {
  orders().upsert(kept).get();
  const struct {
    const char* type;
    Json payload;
  } cases[] = {
      {"order.statusChanged", {{"orderId", 7}, {"toStatus", "ready"}}},
      {"order.updated", {{"orderId", Json::array()}}},
      {"order.created", {{"order", {{"id", "o1"}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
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
                               payload({{"orderId", "o1"}, {"toStatus", "ready"}})));
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders",
                      "applyOrderEvent(order.statusChanged) failed: "),
            2U);
}

TEST_F(OrderEventsTest, AFailedFetchIsNotLoggedAndLeavesTheRow) {
  orders().upsert(kept).get();
  server.route("GET", api("/orders/o1")).answer(PosAnswer::json(503, {{"detail", "down"}}));
  finish(repo->applyOrderEvent("order.updated", payload({{"orderId", "o1"}})));
  EXPECT_EQ(stored("o1"), kept);
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders"), 0U);
}

}  // namespace
}  // namespace cashier
