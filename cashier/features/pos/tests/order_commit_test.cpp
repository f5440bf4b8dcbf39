#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "core/utils/logger.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

class OrderCommitTest : public OrderEngineTest {
 protected:
  // The lock is granted and the order reads back as `server` at `version`.
  void serverHolds(const core::Order& copy, int64_t version) {
    server.clearRoutes();
    server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
    server.route("GET", api("/orders/o1")).answer(orderAnswer(copy, version));
  }
  std::vector<PosRequest> patches() { return sent("PATCH", "/orders/o1/items"); }
};

TEST_F(OrderCommitTest, CreatingAnOrderStartsAFreshState) {
  core::Order created = sampleOrder("o2", core::OrderStatus::draft);
  server.route("POST", api("/orders"))
      .answer(orderAnswer(created, std::nullopt))
      .answer(PosAnswer::jsonText(409, R"({"detail": "shift closed", "code": "shift_closed"})"));
  open(twoLineOrder(), 4, true);
  engine().setState(current().copyWith({.lockedByOther = std::string("till-2"),
                                        .conflictedRecently = true,
                                        .discountPercent = 10.0,
                                        .paidTotal = 1000.0}));

  ASSERT_TRUE(finish(engine().createOrder(core::OrderType::dineIn, "t1", 3, "Hisob 2",
                                          {.customerName = "Anvar"})));
  CurrentOrderState expected;
  expected.order = created;
  expected.version = 1;
  EXPECT_EQ(current(), expected);
  const auto posts = sent("POST", "/orders");
  ASSERT_EQ(posts.size(), 1u);
  const PosRequest body = posts[0];
  EXPECT_EQ(textAt(body, "/orderType"), "dineIn");
  EXPECT_EQ(textAt(body, "/tableId"), "t1");
  EXPECT_EQ(decimalAt(body, "/guestCount"), 3);
  EXPECT_EQ(textAt(body, "/label"), "Hisob 2");
  EXPECT_EQ(textAt(body, "/customerName"), "Anvar");
  EXPECT_EQ(textAt(body, "/employeeId"), "w1");
  EXPECT_EQ(textAt(body, "/waiterId"), "w1");
  EXPECT_FALSE(keyIn(body, "cashierSessionId")) << "no shift open";
  EXPECT_EQ(posts[0].header("Idempotency-Key").size(), 36);

  EXPECT_FALSE(finish(engine().createOrder(core::OrderType::takeaway)));
  EXPECT_EQ(current().order, created);
  EXPECT_FALSE(current().inFlight);
  ASSERT_NE(current().lastError, nullptr);
  EXPECT_EQ(current().lastError->toString(), "ConflictFailure(shift closed)");

  const auto offline = makeContainer(nullptr);
  auto& alone = offline->read(currentOrderProvider.notifier());
  EXPECT_FALSE(finish(alone.createOrder(core::OrderType::dineIn)));
  ASSERT_NE(alone.state().lastError, nullptr);
  EXPECT_EQ(alone.state().lastError->toString(), "NetworkFailure(API klient hali tayyor emas)");
  EXPECT_FALSE(alone.state().inFlight);
  EXPECT_FALSE(finish(alone._commitItems({})));
  EXPECT_EQ(alone.state().lastError->toString(), "NetworkFailure(API klient hali tayyor emas)")
      << "a commit without a repository records nothing";
  EXPECT_EQ(sent("POST", "/orders").size(), 2u);
}

TEST_F(OrderCommitTest, ACommitSendsTheLinesWithFreshFiguresUnderTheLock) {
  readSettings(settings, R"({"serviceChargeEnabled": true, "serviceChargeRate": 10})");
  core::RestaurantTable table;
  table.id = "t1";
  table.serviceFeePercent = 5;
  tables = std::vector<core::RestaurantTable>{table};
  core::Order order = twoLineOrder();
  order.tableId = "t1";
  open(order, 4);
  engine().setState(current().copyWith({.discountPercent = 10.0}));
  core::Order answered = order;
  answered.items = {pendingLine("l1"), pendingLine("l3")};
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items"))
      .answer(orderAnswer(answered, 9))
      .answer(orderAnswer(answered, std::nullopt));

  ASSERT_TRUE(finish(engine().saveItems()));
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].path, api("/orders/o1/lock")) << "the lock first";
  const PosRequest patch = patches().at(0);
  EXPECT_EQ(patch.header("If-Match"), "4");
  EXPECT_EQ(patch.header("Idempotency-Key").size(), 36);
  EXPECT_EQ(sizeAt(patch, "/items"), 2u);
  EXPECT_EQ(textAt(patch, "/employeeId"), "w1");
  EXPECT_EQ(decimalAt(patch, "/subtotal"), 100000.0);
  EXPECT_EQ(decimalAt(patch, "/discount"), 10000.0);
  EXPECT_EQ(decimalAt(patch, "/discountPercent"), 10.0);
  EXPECT_EQ(decimalAt(patch, "/serviceCharge"), 15000.0);
  EXPECT_EQ(decimalAt(patch, "/total"), 105000.0);
  EXPECT_FALSE(keyIn(patch, "cancellationReason"));

  EXPECT_EQ(current().order, answered);
  EXPECT_EQ(current().version, 9);
  EXPECT_EQ(current().dispatchedItemIds, (std::set<std::string>{"l1"}))
      << "the line the server dropped is no longer known to it";
  EXPECT_FALSE(current().inFlight);
  EXPECT_TRUE(current().lockHeld);

  engine().setState(current().copyWith({.dispatchedItemIds = std::set<std::string>{}}));
  ASSERT_TRUE(
      finish(engine()._commitItems(order.items, {.authorizedBy = "m1", .reason = "spilt"})));
  EXPECT_EQ(current().version, 10) << "no version in the answer: the next one";
  EXPECT_TRUE(current().dispatchedItemIds.empty());
  const PosRequest second = patches().at(1);
  EXPECT_EQ(textAt(second, "/authorizedByEmployeeId"), "m1");
  EXPECT_EQ(textAt(second, "/cancellationReason"), "spilt");
  EXPECT_EQ(sent("POST", "/orders/o1/lock").size(), 1u) << "the lock is held already";
}

TEST_F(OrderCommitTest, ACommitStoppedBeforeTheServerSendsNothing) {
  struct Case {
    const char* name;
    std::function<void(core::Order&)> order;
    PosAnswer lock;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"frozen", [](core::Order& o) { o.status = core::OrderStatus::paymentWaiting; }, lockAnswer(),
       "ConflictFailure()"},
      {"another waiter's", [](core::Order& o) { o.waiterId = "w9"; }, lockAnswer(),
       "AuthFailure(Bu buyurtma boshqa xodimga tegishli — tahrirlash huquqingiz yo'q.)"},
      {"locked elsewhere", [](core::Order&) {}, lockedAnswer(), "LockedFailure(locked)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.clearRequests();
    server.route("POST", api("/orders/o1/lock")).answer(c.lock);
    core::Order order = twoLineOrder();
    c.order(order);
    open(order, 4);
    core::Order changed = order;
    changed.items = {pendingLine("l1")};

    EXPECT_FALSE(finish(engine()._commitItems(changed.items)));
    EXPECT_EQ(patches().size(), 0u);
    ASSERT_NE(current().lastError, nullptr);
    EXPECT_EQ(current().lastError->toString(), c.error);
    EXPECT_FALSE(current().inFlight);
  }
  EXPECT_EQ(current().lockedByOther, "till-2");
}

TEST_F(OrderCommitTest, ACommitAnsweredWithAClosedOrderLetsItGo) {
  core::Order closed = twoLineOrder();
  closed.status = core::OrderStatus::completed;
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(closed, 5));
  server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
  open(twoLineOrder(), 4);

  EXPECT_TRUE(finish(engine().saveItems()));
  EXPECT_EQ(current(), CurrentOrderState::initial());
  EXPECT_EQ(sent("DELETE", "/orders/o1/lock").size(), 1u);
  EXPECT_EQ(stored("o1"), closed) << "the answer is in the local table";
}

TEST_F(OrderCommitTest, AConflictIsResentOnceWhileTheLockIsHeld) {
  const auto fired = [] {
    auto line = pendingLine("l1");
    line.firedQuantity = 2;
    return line;
  };
  struct Case {
    const char* name;
    std::function<void(core::Order& server)> set;
    std::vector<PosAnswer> answers;  // of the PATCH, in turn
    bool lockLost;                   // another terminal takes the lock during the send
    std::size_t sends;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"resent and taken",
       [](core::Order&) {},
       {staleAnswer(6), orderAnswer(twoLineOrder(), 8)},
       false,
       2,
       true},
      {"resent and refused again",
       [](core::Order&) {},
       {staleAnswer(6), staleAnswer(7)},
       false,
       2,
       false},
      {"the lock lost meanwhile", [](core::Order&) {}, {staleAnswer(6)}, true, 1, false},
      {"closed elsewhere",
       [](core::Order& s) { s.status = core::OrderStatus::cancelled; },
       {staleAnswer(6)},
       false,
       1,
       false},
      {"frozen elsewhere with only the kitchen's progress apart",
       [&](core::Order& s) {
         s.status = core::OrderStatus::paymentWaiting;
         s.items = {fired(), pendingLine("l2")};
       },
       {staleAnswer(6), orderAnswer(twoLineOrder(), 8)},
       false,
       2,
       true},
      {"frozen elsewhere with other lines",
       [](core::Order& s) {
         s.status = core::OrderStatus::paymentWaiting;
         s.items = {pendingLine("l1")};
       },
       {staleAnswer(6)},
       false,
       1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order onServer = twoLineOrder();
    onServer.note = "theirs";
    c.set(onServer);
    serverHolds(onServer, 6);
    server.clearRequests();
    auto& patch = server.route("PATCH", api("/orders/o1/items"));
    for (const auto& answer : c.answers) patch.answer(c.lockLost ? answer.after(2s) : answer);
    open(twoLineOrder(), 4);
    engine().setState(current().copyWith({.lockHeld = false, .clearLockedByOther = true}));
    core::ScopedLogCapture logs;

    auto saving = test_support::startTask(engine().saveItems());
    if (c.lockLost) {
      ASSERT_TRUE(test_support::waitUntil([&] { return patches().size() == 1; }));
      engine().onLockTakenRemotely();
      timers->advance(2s);
    }
    ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));
    EXPECT_EQ(*saving->value, c.saved);

    const auto sends = patches();
    ASSERT_EQ(sends.size(), c.sends);
    EXPECT_EQ(sends[0].header("If-Match"), "4");
    const std::size_t resent = c.sends == 2 ? 1u : 0u;
    EXPECT_EQ(logs.count(core::LogLevel::info, "cashier.pos.order",
                         "items patch 412 order|o1 4→6, qayta yuborilmoqda"),
              resent);
    if (c.sends == 2) {
      EXPECT_EQ(sends[1].header("If-Match"), "6");
      EXPECT_EQ(sends[1].header("Idempotency-Key"), sends[0].header("Idempotency-Key"));
      EXPECT_EQ(sends[1].body, sends[0].body);
    }
    if (c.saved) {
      EXPECT_EQ(current().version, 8);
      EXPECT_FALSE(current().conflictedRecently);
      continue;
    }
    EXPECT_TRUE(current().conflictedRecently);
    ASSERT_NE(current().lastError, nullptr);
    EXPECT_EQ(current().lastError->kind(), "VersionConflictFailure");
    EXPECT_EQ(current().order->note, "theirs") << "the server's copy in the state";
    EXPECT_EQ(current().order->items, onServer.items);
    EXPECT_EQ(current().version, c.sends == 2 ? 7 : 6) << "the conflict's own version";
    EXPECT_FALSE(current().inFlight);
  }
}

TEST_F(OrderCommitTest, AReloadAfterAConflictTakesItsVersionFromTheAnswer) {
  struct Case {
    const char* name;
    PosAnswer conflict;
    int64_t version;
  };
  const std::vector<Case> cases = {
      {"at the top", staleAnswer(11), 11},
      {"inside extensions",
       PosAnswer::jsonText(412, R"({"detail": "stale", "extensions": {"currentVersion": 12}})"),
       12},
      {"none given: the next one", staleAnswer(std::nullopt), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order onServer = twoLineOrder();
    onServer.note = "theirs";
    serverHolds(onServer, 4);  // the same version as sent: no resend
    server.route("PATCH", api("/orders/o1/items")).answer(c.conflict);
    open(twoLineOrder(), 4, true);

    EXPECT_FALSE(finish(engine().saveItems()));
    EXPECT_EQ(current().version, c.version);
    EXPECT_EQ(current().order, onServer);
  }
}

TEST_F(OrderCommitTest, AnAnswerForABillLeftMeanwhileLeavesTheNewOneAlone) {
  core::Order saved = twoLineOrder();
  saved.note = "saved";
  core::Order fresh = sampleOrder("o2", core::OrderStatus::draft);
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(saved, 5).after(3s));
  server.route("POST", api("/orders")).answer(orderAnswer(fresh, 1));
  open(twoLineOrder(), 4, true);

  auto saving = test_support::startTask(engine().saveItems());
  ASSERT_TRUE(test_support::waitUntil([&] { return patches().size() == 1; }));
  ASSERT_TRUE(finish(engine().createOrder(core::OrderType::takeaway)));
  timers->advance(3s);
  ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));

  EXPECT_TRUE(*saving->value) << "the server took the old bill's lines";
  EXPECT_EQ(current().order, fresh);
  EXPECT_EQ(current().version, 1);
  EXPECT_FALSE(current().inFlight);
  EXPECT_EQ(stored("o1"), saved);
}

TEST_F(OrderCommitTest, AStoredDiscountAmountIsKeptAndNeverExceedsTheLines) {
  core::Order order = twoLineOrder();
  order.discount = 5000;
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items")).handle([](const PosRequest& request) {
    core::Order answered = withLinesSent(twoLineOrder(), request);
    answered.discount = decimalAt(request, "/discount").value();
    answered.total = decimalAt(request, "/total").value();
    return orderAnswer(answered, std::nullopt);
  });
  open(order, 4);

  ASSERT_TRUE(finish(engine().saveItems()));
  EXPECT_EQ(dumpAt(patches().at(0), "/discount"), "5000.0");
  EXPECT_EQ(decimalAt(patches().at(0), "/total"), 95000.0);

  core::OrderItem small = pendingLine("l1");
  small.quantity = 1;
  small.totalPrice = 3000;
  engine().setState(current().copyWith({.order = [&] {
    core::Order cut = *current().order;
    cut.items = {small};
    return cut;
  }()}));
  ASSERT_TRUE(finish(engine().saveItems()));
  const PosRequest cut = patches().at(1);
  EXPECT_EQ(dumpAt(cut, "/discount"), "3000.0");
  EXPECT_GE(decimalAt(cut, "/total").value(), 0.0);
  EXPECT_EQ(current().order->discount, 3000);
}

TEST_F(OrderCommitTest, KeptCartLinesOverAnAnswerCarryTheirOwnFigures) {
  readSettings(settings, R"({"serviceChargeEnabled": true, "serviceChargeRate": 10})");
  core::Order local = twoLineOrder();
  local.discount = 2000;
  local.items = {pendingLine("l1"), pendingLine("l2"), pendingLine("l3")};
  open(local, 4);
  core::Order onServer = twoLineOrder();
  onServer.note = "by the waiter";
  onServer.discount = 2000;

  ASSERT_TRUE(finish(engine()._applyMutationResult(VersionedOrder{onServer, 5}, "o1", true)));
  const core::Order& kept = *current().order;
  EXPECT_EQ(kept.note, "by the waiter");
  EXPECT_EQ(kept.items, local.items);
  EXPECT_EQ(kept.subtotal, 150000);
  EXPECT_EQ(kept.discount, 2000) << "the server's discount, not none";
  EXPECT_EQ(kept.serviceCharge, 15000);
  EXPECT_EQ(kept.total, 163000);
  EXPECT_EQ(current().version, 5);

  open(twoLineOrder(), 5);
  ASSERT_TRUE(finish(engine()._applyMutationResult(VersionedOrder{onServer, 6}, "o1", true)));
  EXPECT_EQ(current().order, onServer) << "the same lines: the server's order as it is";
}

TEST_F(OrderCommitTest, SettlingCommitsStaleFiguresAndStopsTheRoomTime) {
  core::RestaurantTable table;
  table.id = "t1";
  table.hourlyPrice = 60000;
  tables = std::vector<core::RestaurantTable>{table};
  core::Order order = twoLineOrder();
  order.tableId = "t1";
  order.createdAt = clock.now().toUtc().subtract(90min);
  core::Order answered = order;
  answered.roomTimeMinutes = 90;
  answered.roomTimeCharge = 90000;
  answered.roomCharge = 90000;
  answered.total = 190000;
  bool online = false;
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items")).handle([&](const PosRequest&) {
    return online ? orderAnswer(answered, 5) : downAnswer();
  });
  // The commits made, apart from the outbox's replays of one of them.
  const auto commits = [&] {
    std::set<QByteArray> keys;
    for (const auto& patch : patches()) keys.insert(patch.header("Idempotency-Key"));
    return keys.size();
  };
  open(order, 4);

  EXPECT_FALSE(finish(engine().settleBillTotals()));
  EXPECT_FALSE(engine()._billSettled()) << "the server still holds the old figures";
  EXPECT_EQ(decimalAt(patches().at(0), "/roomTimeMinutes"), 90);
  EXPECT_FALSE(finish(engine().settleBillTotals())) << "tried again";
  EXPECT_EQ(commits(), 2u);

  online = true;
  EXPECT_TRUE(finish(engine().settleBillTotals()));
  EXPECT_TRUE(engine()._billSettled());
  EXPECT_EQ(commits(), 3u);

  engine()._cancelHeartbeat();  // half an hour of beats is not what this is about
  timers->advance(30min);
  EXPECT_TRUE(finish(engine().settleBillTotals()));
  EXPECT_EQ(commits(), 3u) << "a settled bill is not sent again";
  const core::List<core::OrderItem> more = {pendingLine("l1"), pendingLine("l2"),
                                            pendingLine("l3")};
  EXPECT_EQ(engine()._recalcTotals(more, core::OrderType::dineIn).roomTimeCharge, 90000)
      << "a settled bill's room time stands";
  finish(engine().attachOrder(answered, 5));
  EXPECT_FALSE(engine()._billSettled());
  EXPECT_EQ(engine()._recalcTotals(more, core::OrderType::dineIn).roomTimeMinutes, 120);

  EXPECT_TRUE(finish(engine().settleBillTotals()));
  ASSERT_TRUE(engine()._billSettled());
  server.route("POST", api("/orders")).answer(orderAnswer(sampleOrder("o2"), 1));
  ASSERT_TRUE(finish(engine().createOrder(core::OrderType::dineIn, "t1")));
  EXPECT_FALSE(engine()._billSettled()) << "a new bill is not settled by the last one";
}

TEST_F(OrderCommitTest, SettlingWithoutTimeBillingLooksOnlyAtStaleFigures) {
  readSettings(settings, R"({"serviceChargeEnabled": true, "serviceChargeRate": 10})");
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(twoLineOrder(), 5));
  for (const auto& [name, service, commits] :
       std::vector<std::tuple<const char*, double, std::size_t>>{
           {"half a cent off and less", 10000.004, 0}, {"more", 10000.006, 1}}) {
    SCOPED_TRACE(name);
    server.clearRequests();
    core::Order order = twoLineOrder();
    order.serviceCharge = service;
    order.total = 100000 + service;
    open(order, 4, true);
    EXPECT_TRUE(finish(engine().settleBillTotals()));
    EXPECT_EQ(patches().size(), commits);
    EXPECT_FALSE(engine()._billSettled()) << "nothing billed by the hour";
  }
}

TEST_F(OrderCommitTest, TheTableAndRoomAreThoseTheFloorPlanHasLoaded) {
  const auto tableIn = [](std::string id, std::optional<std::string> room, double fee) {
    core::RestaurantTable table;
    table.id = std::move(id);
    table.roomId = std::move(room);
    table.fixedPrice = fee;
    return table;
  };
  const auto roomOf = [](std::string id, double percent) {
    core::Room room;
    room.id = std::move(id);
    room.serviceFeePercent = percent;
    return room;
  };
  struct Case {
    const char* name;
    std::optional<std::vector<core::RestaurantTable>> tables;
    std::optional<std::vector<core::Room>> rooms;
    std::optional<std::string> orderTable;
    std::optional<std::string> override;
    std::optional<std::string> table;  // the id found
    std::optional<std::string> room;
  };
  const std::vector<core::RestaurantTable> floor = {tableIn("t1", "r1", 1), tableIn("t1", "r2", 2),
                                                    tableIn("t2", "", 3), tableIn("t3", "r9", 4)};
  const std::vector<core::Room> halls = {roomOf("r1", 7), roomOf("r1", 8), roomOf("r2", 9)};
  const std::vector<Case> cases = {
      {"the first table and room of the id", floor, halls, "t1", std::nullopt, "t1", "r1"},
      {"the table moved to", floor, halls, "t1", "t2", "t2", std::nullopt},
      {"a table of a room not listed", floor, halls, "t3", std::nullopt, "t3", std::nullopt},
      {"rooms not loaded", floor, std::nullopt, "t1", std::nullopt, "t1", std::nullopt},
      {"tables not loaded", std::nullopt, halls, "t1", std::nullopt, std::nullopt, std::nullopt},
      {"no table on the order", floor, halls, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},
      {"an empty table id", floor, halls, "", std::nullopt, std::nullopt, std::nullopt},
      {"an unknown table", floor, halls, "t7", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tables = c.tables;
    rooms = c.rooms;
    container = makeContainer(client);  // the floor plan is read when first asked for
    core::Order order = twoLineOrder();
    order.tableId = c.orderTable;
    open(order, 4);
    const auto table = engine()._tableForCurrentOrder(c.override);
    const auto room = engine()._roomForCurrentOrder(c.override);
    EXPECT_EQ(table ? std::optional(table->id) : std::nullopt, c.table);
    EXPECT_EQ(room ? std::optional(room->id) : std::nullopt, c.room);
    if (table) {
      EXPECT_EQ(table->fixedPrice, (c.override ? 3 : c.orderTable == "t3" ? 4 : 1));
    }
    if (room) {
      EXPECT_EQ(room->serviceFeePercent, 7) << "the first room of the id";
    }
  }
}

}  // namespace
}  // namespace cashier
