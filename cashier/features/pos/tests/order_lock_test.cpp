/*
 * Follows the edit lock of a bill from request to release: taking it with or without force, the
 * heartbeat that renews it, giving it back, and what happens when the bill or the holder changes
 * midway. The tests script the server's answers by route, start an engine call, move the timers by
 * hand where time matters, and then read the state and the requests sent. The lock fields of the
 * state and the heartbeat are separate, so both are checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "core/utils/logger.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

class OrderLockTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    // The tests start with bill o1 open at version 4 and the lock not held, so a test that needs
    // the lock takes it first.
    open(twoLineOrder(), 4);
  }
  // Counts the beats for o1 only; a beat for another bill has to be looked up by its own path.
  std::size_t heartbeats() { return sent("POST", "/orders/o1/lock/heartbeat").size(); }
};

TEST_F(OrderLockTest, AcquireAnswersAndTheForceFlag) {
  struct Case {
    const char* name;
    PosAnswer answer;
    bool force;
    bool held;
    EditLockPhase phase;
    std::optional<std::string> holder;
    std::optional<std::string> holderName;
    const char* error;  // kind of lastError, "" for none
    std::size_t warnings;
  };
  const std::vector<Case> cases = {
      {"granted", lockAnswer(), false, true, EditLockPhase::held, std::nullopt, std::nullopt, "",
       0},
      {"forced", lockAnswer(), true, true, EditLockPhase::held, std::nullopt, std::nullopt, "", 0},
      {"held elsewhere", lockedAnswer(), false, false, EditLockPhase::heldElsewhere, "till-2",
       "Bobur", "LockedFailure", 0},
      {"held elsewhere, the holder's name unknown",
       PosAnswer::jsonText(423, R"({"detail":"locked","heldBy":"till-3"})"), false, false,
       EditLockPhase::heldElsewhere, "till-3", std::nullopt, "LockedFailure", 0},
      {"no network", downAnswer(), false, false, EditLockPhase::notHeld, std::nullopt, std::nullopt,
       "NetworkFailure", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One open bill serves the whole table, so the lock fields and the error are put back by hand
    // before each row.
    engine().setState(current().copyWith({.lockHeld = false,
                                          .lockExpiresAt = core::DateTime{},
                                          .clearError = true,
                                          .clearLockedByOther = true}));
    // Stopped apart from the state: a heartbeat left by a granted row could otherwise still run
    // when a later row expects none.
    engine()._cancelHeartbeat();
    server.clearRoutes();
    server.clearRequests();
    server.route("POST", api("/orders/o1/lock")).answer(c.answer);
    core::ScopedLogCapture logs;

    EXPECT_EQ(finish(engine().ensurePaymentLock(c.force)), c.held);
    const auto requests = sent("POST", "/orders/o1/lock");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(textIn(requests[0], "employeeId"), "w1");
    // An unforced request leaves the force key out altogether instead of sending false.
    EXPECT_EQ(keyIn(requests[0], "force"), c.force);
    if (c.force) {
      EXPECT_EQ(flagIn(requests[0], "force", false), true);
    }

    EXPECT_EQ(editLockPhaseOf(current()), c.phase);
    EXPECT_EQ(current().lockedByOther, c.holder);
    EXPECT_EQ(current().lockedByEmployeeName, c.holderName);
    EXPECT_EQ(current().lastError ? std::string(current().lastError->kind()) : "", c.error);
    EXPECT_FALSE(current().inFlight) << "a lock request is no running change";
    EXPECT_EQ(engine()._heartbeatRunning(), c.held);
    if (c.held) {
      EXPECT_EQ(current().lockExpiresAt, core::DateTime::utc(2025, 3, 5, 9, 2, 0));
    }
    // The row without a holder's name also answers without an expiry, so the time is compared only
    // where the name is known.
    if (c.phase == EditLockPhase::heldElsewhere && c.holderName) {
      EXPECT_EQ(current().lockExpiresAt, core::DateTime::utc(2025, 3, 5, 9, 5, 0));
    }
    // A lock held elsewhere is an answer and goes only into the state, while a failed network is
    // also logged, once. In a granted row there is no error, so the text ends after the colon and
    // must not be found.
    const std::string line =
        "lock acquire failed: " + (current().lastError ? current().lastError->message() : "");
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.pos.order", line), c.warnings);
  }

  // Only the flag is set here, with no request behind it. The engine goes by that flag, so even
  // the forced call returns true without asking the server.
  engine().setState(current().copyWith({.lockHeld = true}));
  server.clearRequests();
  EXPECT_TRUE(finish(engine().ensurePaymentLock()));
  EXPECT_TRUE(finish(engine().ensurePaymentLock(true)));
  EXPECT_EQ(server.requests().size(), 0u) << "a held lock is not asked for again";
}

TEST_F(OrderLockTest, TheHeartbeatKeepsTheLockUntilA423AndOutlastsTheNetwork) {
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  auto& beat = server.route("POST", api("/orders/o1/lock/heartbeat"));
  // The answers are used in this order, one per beat: renewed until 09:03, network down, then held
  // by another till.
  beat.answer(lockAnswer("2025-03-05T09:03:00Z")).answer(downAnswer()).answer(lockedAnswer());
  ASSERT_TRUE(finish(engine().ensurePaymentLock()));
  core::ScopedLogCapture logs;

  // A beat is due after 20 s: at 19 s nothing may have been sent, and one more second sends the
  // first.
  timers->advance(19s);
  settle();
  EXPECT_EQ(heartbeats(), 0u);
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return current().lockExpiresAt == core::DateTime::utc(2025, 3, 5, 9, 3, 0); }));
  EXPECT_EQ(heartbeats(), 1u);
  EXPECT_EQ(sent("POST", "/orders/o1/lock/heartbeat")[0].body, "{}");

  timers->advance(20s);
  // This beat leaves the lock state as it was, so the log line is what shows that its failure has
  // arrived.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return logs.count(core::LogLevel::warning, "cashier.pos.order", "heartbeat failed: ") == 1;
  }));
  EXPECT_TRUE(current().lockHeld) << "no network is no word on the lock";
  EXPECT_TRUE(engine()._heartbeatRunning());

  timers->advance(20s);
  ASSERT_TRUE(test_support::waitUntil([&] { return !current().lockHeld; }));
  EXPECT_EQ(editLockPhaseOf(current()), EditLockPhase::heldElsewhere);
  EXPECT_EQ(current().lockedByOther, "till-2");
  EXPECT_EQ(current().lockedByEmployeeName, "Bobur");
  EXPECT_EQ(current().lastError, nullptr) << "a heartbeat refuses nothing the cashier did";
  EXPECT_FALSE(engine()._heartbeatRunning());
  // Three more intervals pass without a beat, so the count stays at 3.
  timers->advance(60s);
  settle();
  EXPECT_EQ(heartbeats(), 3u);
}

TEST_F(OrderLockTest, ReleaseAndClearGiveTheLockBack) {
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  auto& release = server.route("DELETE", api("/orders/o1/lock"));
  // The first release is accepted and the second refused, so the lock has to be taken twice; the
  // single lock answer above serves both times.
  release.answer(PosAnswer::bytes(204, {})).answer(detailAnswer(409, "no"));

  EXPECT_TRUE(finish(engine().releaseHeldLock()));
  EXPECT_EQ(server.requests().size(), 0u) << "nothing held, nothing to give back";

  ASSERT_TRUE(finish(engine().ensurePaymentLock()));
  EXPECT_TRUE(finish(engine().releaseHeldLock()));
  EXPECT_EQ(editLockPhaseOf(current()), EditLockPhase::notHeld);
  EXPECT_FALSE(engine()._heartbeatRunning());

  ASSERT_TRUE(finish(engine().ensurePaymentLock()));
  core::ScopedLogCapture logs;
  // A refused release returns false and leaves the lock held. If the heartbeat stopped here, the
  // lock could run out on the server while the till still counted it as its own.
  EXPECT_FALSE(finish(engine().releaseHeldLock()));
  EXPECT_TRUE(current().lockHeld);
  EXPECT_TRUE(engine()._heartbeatRunning()) << "a refused release keeps the lock alive";
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.pos.order", "lock release failed: no"),
            1u);
  EXPECT_EQ(sent("DELETE", "/orders/o1/lock").size(), 2u);
}

TEST_F(OrderLockTest, ClearGivesAHeldLockBackWhateverTheAnswerAndEndsEmpty) {
  for (const auto& [name, answer] : std::vector<std::pair<const char*, PosAnswer>>{
           {"released", PosAnswer::bytes(204, {})}, {"refused", downAnswer()}}) {
    SCOPED_TRACE(name);
    open(twoLineOrder(), 4);
    server.clearRoutes();
    server.clearRequests();
    server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
    server.route("DELETE", api("/orders/o1/lock")).answer(answer);
    ASSERT_TRUE(finish(engine().ensurePaymentLock()));
    // Both values differ from the initial state, so the comparison below also proves that clear
    // resets them.
    engine().setState(current().copyWith({.discountPercent = 10.0, .paidTotal = 5.0}));

    // Unlike releaseHeldLock, clear drops the lock and the bill even when the DELETE fails, and it
    // sends that DELETE only once.
    finish(engine().clear());
    EXPECT_EQ(sent("DELETE", "/orders/o1/lock").size(), 1u);
    EXPECT_EQ(current(), CurrentOrderState::initial());
    EXPECT_FALSE(engine()._heartbeatRunning());
  }
  server.clearRequests();
  finish(engine().clear());
  EXPECT_EQ(server.requests().size(), 0u) << "no lock, no request";
}

TEST_F(OrderLockTest, AHeartbeatLeftOverFromANewOrderStopsWithoutARequest) {
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  core::Order fresh = sampleOrder("o2", core::OrderStatus::draft);
  server.route("POST", api("/orders")).answer(orderAnswer(fresh, 1));
  ASSERT_TRUE(finish(engine().ensurePaymentLock()));

  // The new bill takes the place of o1 while the lock of o1 is held. Since lockHeld is then false,
  // the beat due at 20 s sends nothing for either bill and the heartbeat ends.
  ASSERT_TRUE(finish(engine().createOrder(core::OrderType::dineIn, "t1")));
  EXPECT_EQ(current().order->id, "o2");
  EXPECT_FALSE(current().lockHeld);
  timers->advance(20s);
  settle();
  EXPECT_EQ(heartbeats(), 0u);
  EXPECT_EQ(sent("POST", "/orders/o2/lock/heartbeat").size(), 0u);
  EXPECT_FALSE(engine()._heartbeatRunning());
}

TEST_F(OrderLockTest, ALockGrantedForABillLeftMeanwhileIsGivenBackAtOnce) {
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer().after(5s));
  server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
  core::Order fresh = sampleOrder("o2", core::OrderStatus::draft);
  server.route("POST", api("/orders")).answer(orderAnswer(fresh, 1));

  auto saving = test_support::startTask(engine().saveItems());
  // The lock request has to be on its way before the new bill opens; otherwise the save might not
  // yet be tied to o1, and the late answer would not be tested.
  ASSERT_TRUE(server.waitForRequests(1));
  ASSERT_TRUE(finish(engine().createOrder(core::OrderType::takeaway)));
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));

  EXPECT_FALSE(*saving->value) << "the old bill's lines were not sent";
  EXPECT_EQ(sent("PATCH", "/orders/o1/items").size(), 0u);
  // The release may go out after the save has already ended, so it is waited for and not just
  // counted.
  ASSERT_TRUE(test_support::waitUntil([&] { return sent("DELETE", "/orders/o1/lock").size(); }));
  EXPECT_EQ(current().order->id, "o2");
  EXPECT_FALSE(current().lockHeld) << "the old bill's lock is not the new one's";
  EXPECT_FALSE(engine()._heartbeatRunning());
}

TEST_F(OrderLockTest, ATakeOverDuringACommitMarksTheLockRemote) {
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  core::Order saved = twoLineOrder();
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(saved, 5).after(3s));

  auto saving = test_support::startTask(engine().saveItems());
  // The take-over has to fall between the PATCH and its answer, which is held back for 3 s.
  ASSERT_TRUE(test_support::waitUntil([&] { return sent("PATCH", "/orders/o1/items").size(); }));
  engine().onLockTakenRemotely("Dilnoza");
  // The call brings only a name, so the text "remote" stands where a till's id would otherwise be.
  EXPECT_EQ(current().lockedByOther, "remote");
  EXPECT_FALSE(engine()._heartbeatRunning());
  timers->advance(3s);
  ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));

  EXPECT_TRUE(*saving->value) << "the server took the lines";
  EXPECT_EQ(current().version, 5);
  // The finished save raises the version from 4 to 5 but must keep the lock fields written
  // meanwhile; putting back those from before the PATCH would show the lock as held again.
  EXPECT_EQ(editLockPhaseOf(current()), EditLockPhase::takenRemotely);
  EXPECT_EQ(current().lockedByEmployeeName, "Dilnoza");
  timers->advance(60s);
  settle();
  EXPECT_EQ(heartbeats(), 0u);
}

}  // namespace
}  // namespace cashier
