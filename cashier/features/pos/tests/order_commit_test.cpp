/*
 * Drives the order engine's creation of orders and its commits of lines against the POS-server
 * double. A test opens a bill at a known version, lays out the server's answers, lets the engine
 * work, then compares the requests sent with the state left behind and, in places, the row in the
 * local table. The version ties the steps together: it goes out in If-Match, and the answer or the
 * conflict supplies the next one. Answers held back on the test's timers let something happen
 * while a commit is still on its way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_commit_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "core/utils/logger.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// The state is first filled with leftovers of another bill: a lock, a conflict, a discount and a
// payment. The comparison is of the whole state, so a leftover that survives the creation fails
// the test.
TEST_F(OrderCommitTest, CreatingAnOrderStartsAFreshState) {
  core::Order created = sampleOrder("o2", core::OrderStatus::draft);
  // The answers are served in turn: the first call creates the order, the second is refused.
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
  // The answer carries no version, and a newly created order then starts at 1.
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

  // A refused creation keeps the order already open and ends the in-flight mark. The failure's
  // text comes from the answer's detail and not from its code.
  EXPECT_FALSE(finish(engine().createOrder(core::OrderType::takeaway)));
  EXPECT_EQ(current().order, created);
  EXPECT_FALSE(current().inFlight);
  ASSERT_NE(current().lastError, nullptr);
  EXPECT_EQ(current().lastError->toString(), "ConflictFailure(shift closed)");

  // A container without an API client has no repository to send through, so creation fails on the
  // spot with a failure of its own and is not left in flight.
  const auto offline = makeContainer(nullptr);
  auto& alone = offline->read(currentOrderProvider.notifier());
  EXPECT_FALSE(finish(alone.createOrder(core::OrderType::dineIn)));
  ASSERT_NE(alone.state().lastError, nullptr);
  EXPECT_EQ(alone.state().lastError->toString(), "NetworkFailure(API klient hali tayyor emas)");
  EXPECT_FALSE(alone.state().inFlight);
  EXPECT_FALSE(finish(alone._commitItems({})));
  EXPECT_EQ(alone.state().lastError->toString(), "NetworkFailure(API klient hali tayyor emas)")
      << "a commit without a repository records nothing";
  // The two are the creation and its refusal; the container without a client added none.
  EXPECT_EQ(sent("POST", "/orders").size(), 2u);
}

// The first commit has to fetch the lock and takes its version from the answer. The second finds
// the lock held and gets an answer without a version.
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
  // The answer differs from what was sent: l2 is gone and l3 is new. This separates the lines the
  // engine sent from those the server kept.
  answered.items = {pendingLine("l1"), pendingLine("l3")};
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items"))
      .answer(orderAnswer(answered, 9))
      .answer(orderAnswer(answered, std::nullopt));

  ASSERT_TRUE(finish(engine().saveItems()));
  // open() clears the request log, so these two requests belong to the commit alone.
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
  // The branch's 10 percent and the table's 5 add up to 15, taken on the subtotal before the
  // discount: 15 percent of 100000 is 15000, where 90000 would give 13500. The total is then
  // 100000 - 10000 + 15000 = 105000.
  EXPECT_EQ(decimalAt(patch, "/serviceCharge"), 15000.0);
  EXPECT_EQ(decimalAt(patch, "/total"), 105000.0);
  EXPECT_FALSE(keyIn(patch, "cancellationReason"));

  EXPECT_EQ(current().order, answered);
  EXPECT_EQ(current().version, 9);
  EXPECT_EQ(current().dispatchedItemIds, (std::set<std::string>{"l1"}))
      << "the line the server dropped is no longer known to it";
  EXPECT_FALSE(current().inFlight);
  EXPECT_TRUE(current().lockHeld);

  // With the set emptied, l1 is sent and answered once more and still stays out of it. A commit
  // takes ids away from the set and does not add them.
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

// A commit can be stopped by the order's status, by its owner or by the lock. The three end alike:
// no PATCH, a failure in the state and nothing in flight.
TEST_F(OrderCommitTest, ACommitStoppedBeforeTheServerSendsNothing) {
  struct Case {
    const char* name;
    std::function<void(core::Order&)> order;
    PosAnswer lock;
    const char* error;
  };
  // In the first two cases the server would grant the lock, so the refusal is the engine's own. In
  // the third it comes from the 423 answer to the lock request.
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
    // Dropping l2 gives the commit a real change to send, so an empty request log cannot be put
    // down to unchanged lines.
    changed.items = {pendingLine("l1")};

    EXPECT_FALSE(finish(engine()._commitItems(changed.items)));
    EXPECT_EQ(patches().size(), 0u);
    ASSERT_NE(current().lastError, nullptr);
    EXPECT_EQ(current().lastError->toString(), c.error);
    EXPECT_FALSE(current().inFlight);
  }
  // The state is still that of the last case, where the 423 answer named till-2 as the holder.
  EXPECT_EQ(current().lockedByOther, "till-2");
}

// The save counts as done although the bill is closed: the engine stores the answer, gives the
// lock back and returns to its initial state.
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

// The lines go out at version 4 and the server, now at 6, answers 412. The engine reads the order
// back and sends once more at 6, provided it still holds the lock and the server's copy is open. A
// copy frozen for payment passes as well when its lines differ by kitchen progress alone. A second
// 412 ends the attempt.
TEST_F(OrderCommitTest, AConflictIsResentOnceWhileTheLockIsHeld) {
  // Line l1 as the kitchen has moved it on: it differs from the line sent in its fired quantity
  // alone.
  const auto fired = [] {
    auto line = pendingLine("l1");
    line.firedQuantity = 2;
    return line;
  };
  struct Case {
    const char* name;
    // Changes the copy that the server gives back after the conflict.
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
         // A frozen order stops a fresh commit before it is sent. Here the first PATCH is already
         // out, and the lines match apart from the fired quantity, so the resend goes ahead.
         s.status = core::OrderStatus::paymentWaiting;
         s.items = {fired(), pendingLine("l2")};
       },
       {staleAnswer(6), orderAnswer(twoLineOrder(), 8)},
       false,
       2,
       true},
      {"frozen elsewhere with other lines",
       [](core::Order& s) {
         // The server's copy lacks l2, so its lines are not the ones this till started from, and
         // the conflict stands.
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
    // The note marks the server's copy, so that the checks below can tell it from the one opened
    // here.
    onServer.note = "theirs";
    c.set(onServer);
    serverHolds(onServer, 6);
    server.clearRequests();
    auto& patch = server.route("PATCH", api("/orders/o1/items"));
    // The delay leaves a gap between the PATCH and its 412 in which the lock can be lost.
    for (const auto& answer : c.answers) patch.answer(c.lockLost ? answer.after(2s) : answer);
    open(twoLineOrder(), 4);
    // The engine lives on from case to case, so the lock marks of the case before are wiped and
    // the commit asks for the lock itself.
    engine().setState(current().copyWith({.lockHeld = false, .clearLockedByOther = true}));
    core::ScopedLogCapture logs;

    auto saving = test_support::startTask(engine().saveItems());
    if (c.lockLost) {
      // The lock must go after the PATCH has left and before its answer arrives. Taken away
      // sooner, it could stop the first send instead of the resend.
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
      // The resend is the same operation, so it keeps its idempotency key and body; If-Match alone
      // moves from 4 to 6.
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
    // The order reads back at 6 in each case, so the 7 after two sends can come only from the
    // second 412.
    EXPECT_EQ(current().version, c.sends == 2 ? 7 : 6) << "the conflict's own version";
    EXPECT_FALSE(current().inFlight);
  }
}

// The order reads back at version 4 throughout, while the expected versions are 11, 12 and 5. The
// state therefore takes its lines from the read and its version from the conflict, or one past the
// version sent, 4 + 1 = 5, when the conflict names none.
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

// The PATCH for o1 is held back for 3 seconds while o2 is created. The late answer must reach o1's
// row in the local table without touching the state, which belongs to o2 by then.
TEST_F(OrderCommitTest, AnAnswerForABillLeftMeanwhileLeavesTheNewOneAlone) {
  core::Order saved = twoLineOrder();
  saved.note = "saved";
  core::Order fresh = sampleOrder("o2", core::OrderStatus::draft);
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(saved, 5).after(3s));
  server.route("POST", api("/orders")).answer(orderAnswer(fresh, 1));
  open(twoLineOrder(), 4, true);

  auto saving = test_support::startTask(engine().saveItems());
  // The new order is created once the PATCH is out, so that the old bill's commit is truly under
  // way.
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

}  // namespace
}  // namespace cashier
