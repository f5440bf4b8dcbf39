/*
 * Drives the order action service against a fake server and checks both the answers and the
 * requests that were sent. A status change first reads the order, may read its payments, then
 * sends a PATCH guarded by the version just read. The tests follow that path through success,
 * refusal and a lost connection, where the change must end up in the outbox. Handing over to a
 * courier takes another path: it posts a payment and leaves the status alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/core/network/api_client.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/orders_overview/tests/overview_answers.h"
#include "test_support/pos_request_reads.h"
#include "test_support/uuid_text.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using Fault = test_support::PosAnswer::Fault;

// The total of 45000 is what the payment amounts in the tables below are measured against.
core::Order heldAs(OrderStatus status, OrderType type = OrderType::takeaway, double total = 45000) {
  core::Order o = sampleOrder("o1", status);
  o.orderType = type;
  o.total = total;
  return o;
}

// "ok", or the failure's kind and message.
std::string told(const Result<VersionedOrder>& result) {
  if (result) return "ok";
  return std::string(result.failure().kind()) + " \"" + result.failure().message() + "\"";
}

// Adds to the shared fixture a server that knows one order, "o1", and a reader of the status
// changes sent for it.
class OrderActionServiceTest : public OrderActionsTest {
 protected:
  // The server holds `fresh` at version 7; its payments are `payments`, and
  // every status change is taken, answered without a version.
  void serve(const core::Order& fresh, PosAnswer payments) {
    // Routes and requests both start afresh, so a test that loops over cases counts just the
    // requests of the current one.
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/orders/o1")).answer(versionedAnswer(fresh, 7));
    server.route("GET", api("/payments/order/o1")).answer(std::move(payments));
    // Takes its own copy of `fresh`, since the handler runs after this method has returned. It
    // echoes the requested status without a version, which leaves the client to work out the new
    // one.
    server.route("PATCH", api("/orders/o1/status")).handle([fresh](const PosRequest& request) {
      core::Order changed = fresh;
      changed.status = *core::enumFromWire<OrderStatus>(textIn(request, "status"));
      return versionedAnswer(changed, std::nullopt);
    });
  }

  std::vector<PosRequest> statusPatches() { return sent("PATCH", "/orders/o1/status"); }
};

// Each row gives the order as the screen shows it and as the server holds it. Where they differ,
// the server's decides: shown preparing but ready on the server, the next step is completion,
// which needs payment. The rows around 45000 mark the tolerance: 44999.999 is enough, 44999.998 is
// not.
TEST_F(OrderActionServiceTest, AdvanceTakesTheNextStepFromWhatTheServerHoldsNow) {
  const struct {
    const char* name;
    core::Order shown;
    core::Order fresh;
    std::vector<std::string> payments;
    const char* sentStatus;  // none: nothing sent
    const char* result;
  } cases[] = {
      {"draft", heldAs(OrderStatus::draft), heldAs(OrderStatus::draft), {}, "preparing", "ok"},
      {"confirmed",
       heldAs(OrderStatus::confirmed),
       heldAs(OrderStatus::confirmed),
       {},
       "preparing",
       "ok"},
      {"preparing",
       heldAs(OrderStatus::preparing),
       heldAs(OrderStatus::preparing),
       {},
       "ready",
       "ok"},
      {"ready and paid in integers and reals",
       heldAs(OrderStatus::ready),
       heldAs(OrderStatus::ready),
       {"40000", "5000.0"},
       "completed",
       "ok"},
      {"payment waiting, paid to within 0.001",
       heldAs(OrderStatus::paymentWaiting),
       heldAs(OrderStatus::paymentWaiting),
       {"44999.999"},
       "completed",
       "ok"},
      {"payment waiting, short by 0.002",
       heldAs(OrderStatus::paymentWaiting),
       heldAs(OrderStatus::paymentWaiting),
       {"44999.998"},
       nullptr,
       "ConflictFailure \"Avval to'lov qilinishi kerak\""},
      {"a delivery ready with no payments",
       heldAs(OrderStatus::ready, OrderType::delivery),
       heldAs(OrderStatus::ready, OrderType::delivery),
       {},
       "completed",
       "ok"},
      {"shown preparing, ready on the server, unpaid",
       heldAs(OrderStatus::preparing),
       heldAs(OrderStatus::ready),
       {},
       nullptr,
       "ConflictFailure \"Avval to'lov qilinishi kerak\""},
      {"shown preparing, ready on the server, paid",
       heldAs(OrderStatus::preparing),
       heldAs(OrderStatus::ready),
       {"45000"},
       "completed",
       "ok"},
      {"completed",
       heldAs(OrderStatus::preparing),
       heldAs(OrderStatus::completed),
       {},
       nullptr,
       "ConflictFailure \"\""},
      {"cancelled",
       heldAs(OrderStatus::cancelled),
       heldAs(OrderStatus::cancelled),
       {},
       nullptr,
       "ConflictFailure \"\""},
  };
  // Lives outside the loop, so that a key used again in a later case is caught too.
  std::set<std::string> keys;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    serve(c.fresh, paymentsAnswer(c.payments));
    client->setEmployeeId("e1");
    EXPECT_EQ(told(finish(service->advance(c.shown, "e1", "s1"))), c.result);
    const auto patches = statusPatches();
    // Rows without a status to send end here; the checks below are about a change that went out.
    if (c.sentStatus == nullptr) {
      EXPECT_TRUE(patches.empty());
      continue;
    }
    ASSERT_EQ(patches.size(), 1U);
    // The version comes from the read that `serve` answers with 7, not from the order shown.
    EXPECT_EQ(patches[0].header("If-Match"), "7");
    const std::string key = patches[0].header("Idempotency-Key").toStdString();
    EXPECT_TRUE(test_support::isUuidV4(key)) << key;
    EXPECT_TRUE(keys.insert(key).second) << "a key of its own for every change";
    EXPECT_EQ(textIn(patches[0], "status"), c.sentStatus);
    EXPECT_EQ(textIn(patches[0], "employeeId"), "e1");
    EXPECT_EQ(textIn(patches[0], "cashierSessionId"), "s1");
    const bool checkedPayments = !sent("GET", "/payments/order/o1").empty();
    // Payments are read just for completing an order that is not a delivery. A delivery completes
    // without the question, as its row with no payments shows, and the step to preparing or ready
    // does not ask either.
    EXPECT_EQ(checkedPayments,
              std::string(c.sentStatus) == "completed" && c.fresh.orderType != OrderType::delivery);
  }
}

// Unlike the step forward, these two name their status outright and skip the payment check, yet
// they still read the order first to learn its version.
TEST_F(OrderActionServiceTest, CompleteAndCancelSendTheirStatusOnTheFetchedVersionUnchecked) {
  const struct {
    const char* name;
    std::function<QCoro::Task<Result<VersionedOrder>>(const core::Order&)> call;
    const char* status;
  } cases[] = {
      {"complete", [&](const core::Order& o) { return service->complete(o, "e1", "s1"); },
       "completed"},
      {"cancel",
       [&](const core::Order& o) { return service->cancel(o, std::nullopt, std::nullopt); },
       "cancelled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unpaid and already completed: the server decides, not the till.
    serve(heldAs(OrderStatus::completed), paymentsAnswer({}));
    const auto result = finish(c.call(heldAs(OrderStatus::ready)));
    ASSERT_TRUE(result) << result.failure().toString();
    // The change went out on version 7 and the answer named none, so the result is 7 + 1 = 8.
    EXPECT_EQ(result.value().version, 8) << "the sent version and one, when not answered";
    EXPECT_TRUE(sent("GET", "/payments/order/o1").empty());
    const auto patches = statusPatches();
    ASSERT_EQ(patches.size(), 1U);
    EXPECT_EQ(patches[0].header("If-Match"), "7");
    EXPECT_TRUE(test_support::isUuidV4(patches[0].header("Idempotency-Key").toStdString()));
    EXPECT_EQ(textIn(patches[0], "status"), c.status);
    // The two ids are either both in the body or both left out; the next check ties that to the
    // call, as the cancel here passes neither.
    EXPECT_EQ(keyIn(patches[0], "employeeId"), keyIn(patches[0], "cashierSessionId"));
    EXPECT_EQ(keyIn(patches[0], "employeeId"), std::string(c.name) == "complete");
  }
}

// A failed read stops before any change is sent. Once the change is out, what matters is whether
// the server decided: 412 and 409 are refusals and are not kept, while 503 and a reset leave the
// change undecided and put it in the outbox.
TEST_F(OrderActionServiceTest, FailuresOfTheReadAndOfTheChangeComeBackAsTheRepositorySaysThem) {
  const struct {
    const char* name;
    PosAnswer read;
    PosAnswer change;
    const char* kind;
    size_t patches;
    size_t kept;  // in the outbox for replay
  } cases[] = {
      {"a read without an order", PosAnswer::jsonText(200, R"({"version": 3})"),
       PosAnswer::jsonText(200, "{}"), "ApiFailure", 0, 0},
      {"a read refused", PosAnswer::jsonText(500, R"({"detail": "down"})"),
       PosAnswer::jsonText(200, "{}"), "NetworkFailure", 0, 0},
      {"a stale version", versionedAnswer(heldAs(OrderStatus::ready), 7),
       PosAnswer::jsonText(412, R"({"detail": "stale", "currentVersion": 8})"),
       "VersionConflictFailure", 1, 0},
      {"a conflict", versionedAnswer(heldAs(OrderStatus::ready), 7),
       PosAnswer::jsonText(409, R"({"detail": "busy"})"), "ConflictFailure", 1, 0},
      {"the server down", versionedAnswer(heldAs(OrderStatus::ready), 7),
       PosAnswer::jsonText(503, R"({"detail": "down"})"), "NetworkFailure", 1, 1},
      {"a reset", versionedAnswer(heldAs(OrderStatus::ready), 7), PosAnswer::failing(Fault::reset),
       "NetworkFailure", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The container outlives the cases, so an entry kept by one would be counted in the next.
    finish(container->read(outboxProvider.notifier()).clear());
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/orders/o1")).answer(c.read);
    server.route("PATCH", api("/orders/o1/status")).answer(c.change);
    const auto result = finish(service->cancel(heldAs(OrderStatus::ready), "e1", "s1"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().kind(), c.kind) << result.failure().toString();
    // Qt's client sends a request again once after a reset connection.
    EXPECT_EQ(statusPatches().empty(), c.patches == 0);
    const auto kept = queue();
    ASSERT_EQ(kept.size(), c.kept);
    if (c.kept == 1) {
      EXPECT_EQ(kept[0].path, "/orders/o1/status");
      // The entry must repeat the body exactly as it was last sent, so that a replay asks for the
      // same change.
      EXPECT_EQ(kept[0].bodyJson, statusPatches().back().body.toStdString());
      // The version travels with the kept change, so a replay is still refused if the order has
      // moved on meanwhile; the idempotency key is not among these headers.
      EXPECT_EQ(kept[0].headers, (core::TextMap{{"If-Match", "7"}}));
    }
  }
}

TEST_F(OrderActionServiceTest, TheSecondOfTwoChangesOnOneVersionIsRefused) {
  // Both tills read version 3 before either changed the order.
  server.route("GET", api("/orders/o1")).answer(versionedAnswer(heldAs(OrderStatus::ready), 3));
  int64_t version = 3;
  server.route("PATCH", api("/orders/o1/status")).handle([&](const PosRequest& request) {
    // The first change arrives with 3 and matches, which moves the server to 4; the second still
    // carries 3 and gets 412.
    if (request.header("If-Match") != QByteArray::number(version)) {
      return PosAnswer::jsonText(412, R"({"detail": "stale"})");
    }
    ++version;
    return versionedAnswer(heldAs(OrderStatus::cancelled), version);
  });
  const auto first = finish(service->cancel(heldAs(OrderStatus::ready), "e1", "s1"));
  ASSERT_TRUE(first) << first.failure().toString();
  EXPECT_EQ(first.value().version, 4);
  const auto second = finish(service->complete(heldAs(OrderStatus::ready), "e2", "s2"));
  EXPECT_NE(second.failureAs<VersionConflictFailure>(), nullptr) << told(second);
  // A stale change must not wait for replay: sending it again would carry the same old version.
  EXPECT_TRUE(queue().empty());
}

// The payment's id doubles as its idempotency key, so a request that is repeated names the same
// payment.
TEST_F(OrderActionServiceTest, HandingOverRecordsThePlatformsPaymentOfTheTotalAndNothingElse) {
  server.route("POST", api("/payments")).handle([](const PosRequest& request) {
    return echoedPayment(request, "till-1");
  });
  const auto made = finish(service->handOverToCourier(heldAs(OrderStatus::ready), "e1"));
  ASSERT_TRUE(made) << made.failure().toString();
  EXPECT_EQ(made.value().method, core::PaymentType::aggregator);
  const auto posts = sent("POST", "/payments");
  ASSERT_EQ(posts.size(), 1U);
  const std::string id = textIn(posts[0], "id");
  EXPECT_TRUE(test_support::isUuidV4(id)) << id;
  EXPECT_EQ(posts[0].header("Idempotency-Key").toStdString(), id);
  EXPECT_EQ(textIn(posts[0], "orderId"), "o1");
  EXPECT_EQ(decimalIn(posts[0], "amount"), 45000.0);
  EXPECT_EQ(textIn(posts[0], "method"), "aggregator");
  EXPECT_EQ(textIn(posts[0], "employeeId"), "e1");
  // One request in total rules out a status change as well as a read of the order beforehand.
  EXPECT_EQ(server.requests().size(), 1U) << "the status is left alone";

  // Zero and a negative total are both refused on the till, before anything reaches the server.
  for (const double total : {0.0, -5.0}) {
    SCOPED_TRACE(total);
    server.clearRequests();
    const auto refused = finish(
        service->handOverToCourier(heldAs(OrderStatus::ready, OrderType::delivery, total), "e1"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().message(), "amount > 0 bo'lishi kerak");
    EXPECT_TRUE(server.requests().empty());
  }
}

TEST_F(OrderActionServiceTest, PaidMeansTheAmountsCoverTheTotalToWithinATenthOfACent) {
  // Wraps plain amounts in payments so that the rule can be tried without a server.
  const auto paid = [](std::vector<double> amounts, double total) {
    std::vector<core::Payment> payments;
    for (const double amount : amounts) {
      core::Payment p;
      p.amount = amount;
      payments.push_back(p);
    }
    return isPaid(payments, total);
  };
  EXPECT_TRUE(paid({44999.999}, 45000));
  EXPECT_FALSE(paid({44999.998}, 45000));
  // More than the total also counts as paid: 30000 + 15000.5 = 45000.5.
  EXPECT_TRUE(paid({30000, 15000.5}, 45000));
  // With no payments the sum is 0, which covers a total of 0 but not one of 1.
  EXPECT_TRUE(paid({}, 0));
  EXPECT_FALSE(paid({}, 1));

  const struct {
    const char* name;
    PosAnswer payments;
    bool paid;
  } cases[] = {
      {"paid", paymentsAnswer({"45000"}), true},
      {"short", paymentsAnswer({"44000"}), false},
      {"none listed", PosAnswer::jsonText(500, R"({"detail": "down"})"), false},
  };
  // When the payments cannot be read the answer is a plain false, not an error, so an order counts
  // as unpaid until the server says otherwise.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.route("GET", api("/payments/order/o1")).answer(c.payments);
    EXPECT_EQ(finish(service->isOrderPaid(heldAs(OrderStatus::ready))), c.paid);
  }
}

}  // namespace
}  // namespace cashier
