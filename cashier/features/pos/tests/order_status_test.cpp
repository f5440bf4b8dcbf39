/*
 * Runs the current-order engine against a scripted HTTP server double and checks what it sends,
 * what it answers and what state it leaves when an order is fired, frozen, completed, abandoned or
 * replaced by another. The tests share one shape: route the answers, open an order at a known
 * version, call the engine through finish(), then compare the result, current() and the recorded
 * requests. Routes have to stand before the order is opened, because attaching an order reads its
 * payments. Request counts are taken per case, so the record is cleared between cases, and where
 * totals matter also after opening. Time is virtual and moves only when a test advances the
 * timers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"
#include "test_support/uuid_text.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// `amount` as its JSON text.
std::string paymentJson(const std::string& id, const std::string& amount,
                        const std::string& orderId = "o1") {
  // The amount goes in without quotes, so "12500.5" arrives as a JSON number. The ids are quoted
  // but not escaped, so they must hold no quote or backslash.
  return R"({"id":")" + id + R"(","deviceId":"till-1","orderId":")" + orderId + R"(","amount":)" +
         amount + R"(,"method":"cash","createdAt":"2025-03-05T09:00:00Z"})";
}

// Takes the whole array text, brackets included, so that a test can also put an element into it
// that is no payment.
PosAnswer paymentsAnswer(const std::string& payments) {
  return PosAnswer::jsonText(200, payments);
}

// Works on its own copy, so one base order can serve many cases. A call that leaves out `total`
// sets it to 100000, whatever the order had before.
core::Order withStatus(core::Order order, core::OrderStatus status, double total = 100000) {
  order.status = status;
  order.total = total;
  return order;
}

// Reduces the last error to one comparable text: "" for none, the server's or engine's code for a
// conflict that has one, and otherwise the failure's kind, such as "AuthFailure". A conflict
// without a code also falls through to its kind.
std::string errorCode(const CurrentOrderState& s) {
  if (!s.lastError) return "";
  if (const auto* conflict = dynamic_cast<const ConflictFailure*>(s.lastError.get())) {
    if (conflict->code()) return *conflict->code();
  }
  return std::string(s.lastError->kind());
}

class OrderStatusTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    // An empty payment list for whichever order is opened. clearRoutes() drops this too, which is
    // why the tables that call it while opening orders register it again.
    server.routePrefix("GET", api("/payments/order/")).answer(paymentsAnswer("[]"));
  }

  std::vector<PosRequest> statusPatches() { return sent("PATCH", "/orders/o1/status"); }
  // The setting outlives a single case, so a table that depends on it has to set it on each pass,
  // off as well as on.
  void forceClose(bool on) { container->read(forceCloseOrdersProvider.notifier()).setState(on); }
  // A 412 whose reload is `onServer` at version 5.
  void conflictThenReload(const core::Order& onServer) {
    // Only the reload is routed here. The 412 itself comes from a staleAnswer() among the PATCH
    // answers, and its version 5 matches the one given here.
    server.route("GET", api("/orders/o1")).answer(orderAnswer(onServer, 5));
  }
};

// The three refusals are decided before anything is sent, so they leave an error and no request.
// The accepted fire costs exactly one POST.
TEST_F(OrderStatusTest, FiringGoesThroughTheChecksAndTakesAnAnswerWithoutAVersion) {
  struct Case {
    const char* name;
    // Edits a fresh order before it is opened, so the engine sees the change as part of what was
    // attached.
    std::function<void(core::Order&)> change;
    bool fired;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"an open order", [](core::Order&) {}, true, ""},
      {"frozen for payment", [](core::Order& o) { o.status = core::OrderStatus::paymentWaiting; },
       false, "order_frozen"},
      {"another waiter's", [](core::Order& o) { o.waiterId = "w2"; }, false, "AuthFailure"},
      {"a delivery platform's", [](core::Order& o) { o.source = core::OrderSource::yandexEats; },
       false, "order_aggregator_readonly"},
  };
  core::Order answered = twoLineOrder();
  // The comparison with `answered` covers the whole order, so it holds only if the state took the
  // answer's lines, including the firedQuantity of 2 on l1.
  answered.items = {[] {
                      auto line = pendingLine("l1");
                      line.firedQuantity = 2;
                      return line;
                    }(),
                    pendingLine("l2")};
  server.route("POST", api("/orders/o1/fire")).answer(orderAnswer(answered, std::nullopt));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    core::Order order = twoLineOrder();
    c.change(order);
    open(order, 4);
    // Drops what opening the order sent; without this the count of all requests below would
    // include it.
    server.clearRequests();

    EXPECT_EQ(finish(engine().fireItems()), c.fired);
    EXPECT_EQ(errorCode(current()), c.error);
    EXPECT_FALSE(current().inFlight);
    const auto fires = sent("POST", "/orders/o1/fire");
    // Has to be an ASSERT: fires[0] is read below and would be out of range if nothing had been
    // sent.
    ASSERT_EQ(fires.size(), c.fired ? 1u : 0u);
    EXPECT_EQ(server.requests().size(), fires.size()) << "no lock is asked for";
    if (!c.fired) continue;
    EXPECT_EQ(compactBody(fires[0]), R"({"employeeId":"w1"})");
    EXPECT_TRUE(test_support::isUuidV4(fires[0].header("Idempotency-Key").toStdString()));
    // The order was opened at version 4, yet firing does not make itself depend on it.
    EXPECT_FALSE(fires[0].hasHeader("If-Match"));
    EXPECT_EQ(current().order, answered);
    // The known version 4 is not kept: an answer without a version resets it to 0.
    EXPECT_EQ(current().version, 0) << "the answer carried none";
  }
}

// The order belongs to w2 while the requests go out as w1. Both conditions must hold, the
// completed target and the forced-closing setting; each refused row breaks one of them and sends
// no PATCH.
TEST_F(OrderStatusTest, OnlyCompletingAnotherWaitersOrderMayPassTheOwnerCheck) {
  struct Case {
    const char* name;
    core::OrderStatus target;
    bool forced;
    bool passes;
  };
  const std::vector<Case> cases = {
      {"completed, forced closing on", core::OrderStatus::completed, true, true},
      {"completed, forced closing off", core::OrderStatus::completed, false, false},
      {"cancelled, forced closing on", core::OrderStatus::cancelled, true, false},
      {"confirmed, forced closing on", core::OrderStatus::confirmed, true, false},
  };
  // Needed by the one row that passes, since completing the order also gives its lock back. 204
  // comes with an empty body.
  server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order theirs = twoLineOrder();
    theirs.waiterId = "w2";
    // Routed anew for each case so that the answer shows the status this case asks for. It carries
    // version 5, one past the version opened.
    server.route("PATCH", api("/orders/o1/status"))
        .answer(orderAnswer(withStatus(theirs, c.target), 5));
    forceClose(c.forced);
    open(theirs, 4, true);
    server.clearRequests();

    EXPECT_EQ(finish(engine().changeStatus(c.target)), c.passes);
    const auto patches = statusPatches();
    ASSERT_EQ(patches.size(), c.passes ? 1u : 0u);
    if (!c.passes) {
      EXPECT_EQ(errorCode(current()), "AuthFailure");
      continue;
    }
    EXPECT_EQ(textIn(patches[0], "status"), "completed");
    EXPECT_EQ(textIn(patches[0], "employeeId"), "w1");
    // The precondition names the version the order was opened at, 4, and not the 5 that comes
    // back.
    EXPECT_EQ(patches[0].header("If-Match"), "4");
    EXPECT_TRUE(test_support::isUuidV4(patches[0].header("Idempotency-Key").toStdString()));
    EXPECT_EQ(current(), CurrentOrderState::initial()) << "a completed order is let go";
    EXPECT_EQ(sent("DELETE", "/orders/o1/lock").size(), 1u) << "its lock given back";
  }
}

// A 412 reloads the order at the conflict's version; what the reload shows
// decides whether the freeze or the completion goes out once more.
TEST_F(OrderStatusTest, AConflictOnFreezingOrCompletingIsDecidedByTheReload) {
  struct Case {
    const char* name;
    bool completing;  // else freezing for 100.00
    core::OrderStatus reloadedStatus;
    double reloadedTotal;
    // Used up one per PATCH. Two entries therefore mean that a resend is expected, and a second
    // staleAnswer() makes that resend conflict as well.
    std::vector<PosAnswer> answers;  // of PATCH status, in turn
    size_t patches;
    bool done;
    // Left at {} in the freezing rows, where it is not compared.
    PaymentCloseOutcome outcome;  // when completing
  };
  const core::Order base = twoLineOrder();
  const auto frozen = orderAnswer(withStatus(base, core::OrderStatus::paymentWaiting, 100.004), 6);
  const auto completed = orderAnswer(withStatus(base, core::OrderStatus::completed, 100.005), 6);
  // The amount asked for is 100.00 in every row. For a freeze, a reloaded total of 100.004 is
  // close enough to send again, while 100.01 and 100.02 stop it. An order already waiting for
  // payment counts as frozen even at 100.50. For a completion, 120.00 asks for more payment,
  // 100.005 is sent again, and an order already completed counts as closed. There is one resend at
  // most: a second conflict ends in failure. With no network there is no resend at all.
  const std::vector<Case> cases = {
      {"freeze, a tenth of a cent apart",
       false,
       core::OrderStatus::confirmed,
       100.004,
       {staleAnswer(5), frozen},
       2,
       true,
       {}},
      {"freeze, two cents apart",
       false,
       core::OrderStatus::confirmed,
       100.02,
       {staleAnswer(5)},
       1,
       false,
       {}},
      {"freeze, exactly a cent apart",
       false,
       core::OrderStatus::confirmed,
       100.01,
       {staleAnswer(5)},
       1,
       false,
       {}},
      {"freeze, frozen already",
       false,
       core::OrderStatus::paymentWaiting,
       100.50,
       {staleAnswer(5)},
       1,
       true,
       {}},
      {"freeze, conflicting twice",
       false,
       core::OrderStatus::confirmed,
       100.00,
       {staleAnswer(5), staleAnswer(6)},
       2,
       false,
       {}},
      {"complete, the total grew",
       true,
       core::OrderStatus::paymentWaiting,
       120.00,
       {staleAnswer(5)},
       1,
       false,
       PaymentCloseOutcome::needsMorePayment},
      {"complete, half a cent over",
       true,
       core::OrderStatus::paymentWaiting,
       100.005,
       {staleAnswer(5), completed},
       2,
       true,
       PaymentCloseOutcome::closed},
      {"complete, completed already",
       true,
       core::OrderStatus::completed,
       100.00,
       {staleAnswer(5)},
       1,
       true,
       PaymentCloseOutcome::closed},
      {"complete, conflicting twice",
       true,
       core::OrderStatus::paymentWaiting,
       100.00,
       {staleAnswer(5), staleAnswer(6)},
       2,
       false,
       PaymentCloseOutcome::failed},
      {"complete, no network",
       true,
       core::OrderStatus::paymentWaiting,
       100.00,
       {downAnswer()},
       1,
       false,
       PaymentCloseOutcome::failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier case's PATCH answers and reload must go, or they could serve this one.
    server.clearRoutes();
    server.clearRequests();
    server.routePrefix("GET", api("/payments/order/")).answer(paymentsAnswer("[]"));
    auto& status = server.route("PATCH", api("/orders/o1/status"));
    for (const auto& a : c.answers) status.answer(a);
    conflictThenReload(withStatus(base, c.reloadedStatus, c.reloadedTotal));
    // The local order starts at exactly 100.00 and version 4, so any difference in total or
    // version comes from the reload.
    open(withStatus(base,
                    c.completing ? core::OrderStatus::paymentWaiting : core::OrderStatus::confirmed,
                    100.00),
         4);

    bool done = false;
    if (c.completing) {
      const PaymentCloseOutcome outcome = finish(engine().completeAfterPayment(100.00));
      EXPECT_EQ(outcome, c.outcome);
      // needsMorePayment and failed both count as not done; the outcome check above tells them
      // apart.
      done = outcome == PaymentCloseOutcome::closed;
    } else {
      done = finish(engine().freezeForPayment(100.00));
    }
    EXPECT_EQ(done, c.done);
    const auto patches = statusPatches();
    ASSERT_EQ(patches.size(), c.patches);
    // The resend must ask for the same status as the first attempt.
    for (const auto& p : patches) {
      EXPECT_EQ(textIn(p, "status"), c.completing ? "completed" : "paymentWaiting");
    }
    if (c.patches == 2) {
      EXPECT_EQ(patches[1].header("If-Match"), "5") << "the resend at the reload's version";
    }
    EXPECT_FALSE(current().inFlight);
    // The order is let go both when the resend succeeds and when the reload shows it completed
    // already.
    if (c.completing && done) {
      EXPECT_EQ(current(), CurrentOrderState::initial());
    } else if (done) {
      EXPECT_EQ(current().order->status, core::OrderStatus::paymentWaiting);
      EXPECT_EQ(current().lastError, nullptr);
      // Only the freeze that found the order frozen already gets here with a single PATCH. Nothing
      // was left to settle, so the conflict must not be flagged.
      if (c.patches == 1) {
        EXPECT_FALSE(current().conflictedRecently) << "the server had it already";
      }
    } else {
      // Whatever went wrong, a bill that needs more payment included, the order stays open with an
      // error to show.
      ASSERT_TRUE(current().order.has_value());
      EXPECT_NE(current().lastError, nullptr);
    }
  }
}

// The decision rests on a fresh GET of the server's copy: no lines and a total of 0 allow the
// cancelling PATCH. Local lines do not count against it, so l9 is given up with the draft. If the
// copy can't be read, nothing is cancelled.
TEST_F(OrderStatusTest, AnUnsentDraftIsAbandonedOnlyWhenItsServerCopyIsEmpty) {
  struct Case {
    const char* name;
    std::function<void(core::Order& local)> local;
    std::optional<PosAnswer> serverCopy;  // none: not asked
    std::optional<PosAnswer> cancelAnswer;
    UnsentDraftOutcome outcome;
  };
  const core::Order empty =
      withStatus(sampleOrder("o1", core::OrderStatus::draft), core::OrderStatus::draft, 0);
  core::Order oneLine = empty;
  oneLine.items = {pendingLine("l1")};
  // No lines but a total of 5000, which shows that the total alone is enough to keep the draft.
  const core::Order charged = withStatus(empty, core::OrderStatus::draft, 5000);
  const auto cancelled = orderAnswer(withStatus(empty, core::OrderStatus::cancelled, 0), 5);
  const auto keep = [](core::Order&) {};
  const std::vector<Case> cases = {
      {"an empty server draft", keep, orderAnswer(empty, 4), cancelled,
       UnsentDraftOutcome::abandoned},
      {"unsaved local lines over an empty server draft",
       [](core::Order& o) { o.items = {pendingLine("l9")}; }, orderAnswer(empty, 4), cancelled,
       UnsentDraftOutcome::abandoned},
      {"a line on the server", keep, orderAnswer(oneLine, 4), std::nullopt,
       UnsentDraftOutcome::hasSavedWork},
      {"a total on the server", keep, orderAnswer(charged, 4), std::nullopt,
       UnsentDraftOutcome::hasSavedWork},
      {"the server unreachable", keep, downAnswer(), std::nullopt, UnsentDraftOutcome::unknown},
      {"the cancel refused", keep, orderAnswer(empty, 4), detailAnswer(409, "closed shift"),
       UnsentDraftOutcome::abandonFailed},
      {"not a draft", [](core::Order& o) { o.status = core::OrderStatus::confirmed; }, std::nullopt,
       std::nullopt, UnsentDraftOutcome::notApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.clearRequests();
    server.routePrefix("GET", api("/payments/order/")).answer(paymentsAnswer("[]"));
    if (c.serverCopy) server.route("GET", api("/orders/o1")).answer(*c.serverCopy);
    if (c.cancelAnswer) server.route("PATCH", api("/orders/o1/status")).answer(*c.cancelAnswer);
    open(empty, 4);
    core::Order local = empty;
    c.local(local);
    // The local edit is put into the state after opening, so to the engine it is an unsaved change
    // and not something the order was attached with. The last part of this test covers the other
    // case.
    engine().setState(current().copyWith({.order = local}));
    server.clearRequests();
    core::ScopedLogCapture logs;

    EXPECT_EQ(finish(engine().abandonUnsentDraft()), c.outcome);
    // An order that is not a draft is ruled out locally, without the GET.
    EXPECT_EQ(sent("GET", "/orders/o1").size(), c.serverCopy ? 1u : 0u);
    const auto patches = statusPatches();
    ASSERT_EQ(patches.size(), c.cancelAnswer ? 1u : 0u) << "nothing cancelled";
    if (c.cancelAnswer) {
      EXPECT_EQ(textIn(patches[0], "status"), "cancelled");
    }
    if (c.outcome == UnsentDraftOutcome::abandoned) {
      EXPECT_EQ(current(), CurrentOrderState::initial());
    } else {
      EXPECT_TRUE(current().order.has_value());
    }
    // Only the unreadable server copy logs this warning; a refused cancel must not be reported as
    // a failed fetch.
    EXPECT_EQ(
        logs.count(core::LogLevel::warning, "cashier.pos.order", "fetchServerCopy failed for o1: "),
        c.outcome == UnsentDraftOutcome::unknown ? 1u : 0u);
  }

  // Lines the server had when the order was attached.
  core::Order attached = empty;
  // The draft is still a draft, but l1 came with it, so it is known to hold saved work and neither
  // method needs to ask the server.
  attached.items = {pendingLine("l1")};
  open(attached, 4);
  server.clearRequests();
  EXPECT_EQ(finish(engine().abandonUnsentDraft()), UnsentDraftOutcome::notApplicable);
  EXPECT_FALSE(finish(engine().abandonIfUnsent()));
  EXPECT_TRUE(server.requests().empty());
}

// Bill B taken over while bill A's lock is held: A's lock is given back, and
// B holds neither a lock nor A's percentage; A again keeps both.
TEST_F(OrderStatusTest, AttachingAnotherBillGivesBackTheLockAndDropsThePercentage) {
  server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  // Stands beside the prefix route from SetUp, which still answers [] for o1. The two amounts add
  // up to 30000.0 + 12500.5 = 42500.5, checked below as B's paid total.
  server.route("GET", api("/payments/order/o2"))
      .answer(paymentsAnswer("[" + paymentJson("p1", "30000.0", "o2") + "," +
                             paymentJson("p2", "12500.5", "o2") + "]"));
  open(twoLineOrder(), 4);
  ASSERT_TRUE(finish(engine().ensurePaymentLock()));
  // Put in by hand, so that there is a percentage to keep or to lose.
  engine().setState(current().copyWith({.discountPercent = 10.0}));
  ASSERT_TRUE(engine()._heartbeatRunning());

  // The id is the same and only the version is newer, so this is a refresh: lock and percentage
  // stay and no DELETE goes out.
  finish(engine().attachOrder(twoLineOrder(), 5));
  EXPECT_TRUE(current().lockHeld) << "the same bill keeps its lock";
  EXPECT_EQ(current().discountPercent, 10.0);
  EXPECT_EQ(current().version, 5);
  EXPECT_TRUE(sent("DELETE", "/orders/o1/lock").empty());

  core::Order other = sampleOrder("o2");
  other.items = {pendingLine("m1"), pendingLine("m2"), pendingLine("m3")};
  EXPECT_TRUE(finish(engine().attachOrder(other, 2)));
  EXPECT_EQ(sent("DELETE", "/orders/o1/lock").size(), 1u);
  EXPECT_EQ(editLockPhaseOf(current()), EditLockPhase::notHeld);
  EXPECT_FALSE(current().lockExpiresAt.has_value());
  EXPECT_FALSE(current().discountPercent.has_value());
  EXPECT_FALSE(engine()._heartbeatRunning());
  // The lines that came with the bill all count as dispatched already.
  EXPECT_EQ(current().dispatchedItemIds, (std::set<std::string>{"m1", "m2", "m3"}));
  EXPECT_EQ(current().paidTotal, 42500.5);
  EXPECT_FALSE(current().inFlight);

  server.clearRequests();
  // One full interval passes on the virtual clock. A timer left over from A would send its
  // heartbeat here, for either bill.
  timers->advance(CurrentOrderNotifier::kHeartbeatInterval);
  settle();
  EXPECT_TRUE(sent("POST", "/orders/o2/lock/heartbeat").empty());
  EXPECT_TRUE(sent("POST", "/orders/o1/lock/heartbeat").empty());
}

TEST_F(OrderStatusTest, APaidTotalKeptWhenTheReadFailsAndDroppedWhenItComesTooLate) {
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* message;  // of the warning; "" for none
  };
  // One bad element spoils the whole read: with 100.0 followed by 7 the total stays at 700 and
  // does not become 100.
  const std::vector<Case> cases = {
      {"not a list", PosAnswer::jsonText(200, R"({"amount":5})"),
       "the payments answer is not a list"},
      {"an element that is no payment", paymentsAnswer("[" + paymentJson("p1", "100.0") + ",7]"),
       ""},
      {"the server down", downAnswer(), ""},
  };
  open(twoLineOrder(), 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.route("GET", api("/payments/order/o1")).answer(c.answer);
    // Set again for each case, so that a total lost in one can't hide in the next.
    engine().setState(current().copyWith({.paidTotal = 700.0}));
    core::ScopedLogCapture logs;
    finish(engine().refreshPaidTotal());
    EXPECT_EQ(current().paidTotal, 700.0);
    const std::string line = std::string("paidTotal o'qilmadi order|o1: ") + c.message;
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.pos.order", line), 1u);
  }

  server.clearRoutes();
  // o1's payments are held back for two seconds of virtual time, while o2's come at once, so the
  // answers arrive in the reverse order of the requests.
  server.route("GET", api("/payments/order/o1"))
      .answer(paymentsAnswer("[" + paymentJson("p1", "100.0") + "]").after(2s));
  server.route("GET", api("/payments/order/o2"))
      .answer(paymentsAnswer("[" + paymentJson("p2", "3.0", "o2") + "]"));
  server.clearRequests();
  auto late = test_support::startTask(engine().attachOrder(twoLineOrder(), 4));
  // Waits until o1's read is really on its way; only then does attaching o2 overtake it.
  ASSERT_TRUE(server.waitForRequests(1));
  finish(engine().attachOrder(sampleOrder("o2"), 1));
  EXPECT_EQ(current().paidTotal, 3.0);
  timers->advance(2s);
  // The late attach has to finish before the checks, or they would pass simply because its answer
  // had not been handled yet. Taking it would turn 3.0 into 100.0.
  ASSERT_TRUE(test_support::waitUntil([&] { return late->done; }));
  EXPECT_EQ(current().order->id, "o2");
  EXPECT_EQ(current().paidTotal, 3.0) << "o1's payments are not o2's";
}

}  // namespace
}  // namespace cashier
