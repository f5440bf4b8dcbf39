/*
 * Checks the orders repository against the server double in both directions: what each call sends,
 * and what it makes of the answer. Most tests set a route, run the call to its end with `finish`,
 * then look at the recorded requests, the result, the log and the local table. `outcome` reduces
 * results of different types to text, so that one table of cases can hold them all. Routes have to
 * be in place before the call that needs them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "core/utils/logger.h"
#include "local_db/database/app_database.h"
#include "test_support/uuid_text.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// The instant the fixture sets its clock to, as the client writes it: in UTC with milliseconds,
// although the clock holds local time. The two have to change together.
constexpr const char* kNow = "2025-03-05T09:00:00.000Z";

// One answer that every call can read: an order with its version, a lock,
// a return's id and an empty list.
std::string everythingAnswer() {
  // Works because each reader passes over the keys it does not ask for. The null `employeeId` has
  // to stay, since a lock without that key is refused.
  return R"({"order":)" + orderText(sampleOrder("o1")) +
         R"(,"version":9,"id":"ret-1","orderId":"o1","deviceId":"till-1","employeeId":null,)"
         R"("acquiredAt":"2025-03-05T09:00:00Z","expiresAt":"2025-03-05T09:02:00Z",)"
         R"("lastHeartbeatAt":"2025-03-05T09:00:00Z","items":[]})";
}

using OrdersRepositoryTest = OrdersTest;

// Pins the wire format. Bodies are compared as text, so the order of the keys and the form of the
// numbers count: a subtotal of 60000 is a double and goes out as 60000.0, while 15 minutes stay
// 15.
TEST_F(OrdersRepositoryTest, EveryCallSendsItsMethodPathHeadersAndBodyByteForByte) {
  server.routeWhen([](const PosRequest&) { return true; })
      .answer(PosAnswer::jsonText(200, everythingAnswer()));
  const core::OrderItem line = sampleLine("l1");
  const std::string lineJson = lineText(line);
  const std::string now = kNow;
  // A marker and not a key: a case that holds it expects a generated key, so no case may pass this
  // very text as its own.
  constexpr const char* kFresh = "fresh";
  struct Case {
    const char* name;
    std::function<QCoro::Task<std::string>()> call;
    const char* method;
    std::string target;  // under the REST base
    // An empty value here or in `key` means that the header must be absent, not that it goes
    // unchecked.
    std::optional<std::string> ifMatch;
    std::optional<std::string> key;  // kFresh: a new UUID v4
    std::string body;
  };
  const std::vector<Case> cases = {
      {"create, nothing optional",
       [&] { return outcome(repo->createOrder({.orderType = core::OrderType::takeaway}, "k-1")); },
       "POST", "/orders", std::nullopt, "k-1",
       R"({"orderType":"takeaway","createdAt":")" + now + R"(","updatedAt":")" + now +
           R"(","items":[]})"},
      {"create, everything",
       [&] {
         // No key is passed, so one must be generated. Compared with the case above, this shows
         // that optional fields are left out when unset, and that `items` is sent even when empty.
         return outcome(repo->createOrder({.orderType = core::OrderType::dineIn,
                                           .tableId = "t1",
                                           .customerName = "Ali",
                                           .customerPhone = "+998901234567",
                                           .guestCount = 3,
                                           .reservationId = "r1",
                                           .employeeId = "e1",
                                           .waiterId = "w1",
                                           .cashierSessionId = "s1",
                                           .label = "Hisob 1"}));
       },
       "POST", "/orders", std::nullopt, kFresh,
       R"({"orderType":"dineIn","createdAt":")" + now + R"(","updatedAt":")" + now +
           R"(","tableId":"t1","customerName":"Ali","customerPhone":"+998901234567",)"
           R"("guestCount":3,"reservationId":"r1","employeeId":"e1","waiterId":"w1",)"
           R"("cashierSessionId":"s1","label":"Hisob 1","items":[]})"},
      {"items, everything, an id that is no plain segment",
       [&] {
         // The slash and the question mark of the id must go out as %2F and %3F. Sent raw, the
         // first would begin another path segment and the second would begin the query.
         return outcome(repo->patchItems("a/b?c", 4,
                                         {.items = {line},
                                          .employeeId = "e1",
                                          .authorizedByEmployeeId = "m1",
                                          .subtotal = 60000,
                                          .discount = 6000,
                                          .total = 54000,
                                          .serviceCharge = 0,
                                          .roomCharge = 0,
                                          .roomTimeMinutes = 15,
                                          .deliveryFee = 0,
                                          .discountPercent = 10,
                                          .cancellationReason = "guest left"},
                                         "k-2"));
       },
       "PATCH", "/orders/a%2Fb%3Fc/items", "4", "k-2",
       R"({"items":[)" + lineJson +
           R"(],"employeeId":"e1","authorizedByEmployeeId":"m1","subtotal":60000.0,"tax":0.0,)"
           R"("discount":6000.0,"total":54000.0,"serviceCharge":0.0,"roomCharge":0.0,)"
           R"("roomTimeMinutes":15,"deliveryFee":0.0,"discountPercent":10.0,)"
           R"("cancellationReason":"guest left"})"},
      {"items, an empty cancellation reason",
       [&] { return outcome(repo->patchItems("o1", 4, {.cancellationReason = ""})); }, "PATCH",
       "/orders/o1/items", "4", kFresh,
       R"({"items":[],"subtotal":0.0,"tax":0.0,"discount":0.0,"total":0.0,"serviceCharge":0.0,)"
       R"("roomCharge":0.0,"roomTimeMinutes":0,"deliveryFee":0.0})"},
      {"notes", [&] { return outcome(repo->patchNotes("o1", 4, "no onion", "e1", "k-3")); },
       "PATCH", "/orders/o1/notes", "4", "k-3", R"({"notes":"no onion","employeeId":"e1"})"},
      {"customer detached", [&] { return outcome(repo->patchCustomer("o1", 4, {})); }, "PATCH",
       "/orders/o1/customer", "4", kFresh, R"({"customerId":null})"},
      {"customer attached",
       [&] {
         // With an id the call attaches a customer. The case above leaves the id out and expects
         // an explicit null, which tells the server to detach, where a missing key would say
         // nothing.
         return outcome(repo->patchCustomer("o1", 4,
                                            {.customerId = "c1",
                                             .customerName = "Ali",
                                             .customerPhone = "+998901234567",
                                             .customerAddress = "Chilonzor 5",
                                             .employeeId = "e1"}));
       },
       "PATCH", "/orders/o1/customer", "4", kFresh,
       R"({"customerId":"c1","customerName":"Ali","customerPhone":"+998901234567",)"
       R"("customerAddress":"Chilonzor 5","employeeId":"e1"})"},
      {"waiter", [&] { return outcome(repo->patchWaiter("o1", 4, "w2")); }, "PATCH",
       "/orders/o1/waiter", "4", kFresh, R"({"waiterId":"w2"})"},
      {"table",
       [&] {
         return outcome(repo->patchTable(
             "o1", 4,
             {.tableId = "t2", .employeeId = "e1", .serviceCharge = 5000, .total = 59000}));
       },
       "PATCH", "/orders/o1/table", "4", kFresh,
       R"({"tableId":"t2","employeeId":"e1","serviceCharge":5000.0,"total":59000.0})"},
      {"guests", [&] { return outcome(repo->patchGuests("o1", 4, 4)); }, "PATCH",
       "/orders/o1/guests", "4", kFresh, R"({"guestCount":4})"},
      {"status",
       [&] {
         // The nullopt argument leaves no key in this body, whereas the two given to updateLabel
         // in the next case are written as null. The two calls treat an absent value differently.
         return outcome(
             repo->patchStatus("o1", 4, core::OrderStatus::paymentWaiting, std::nullopt, "s1"));
       },
       "PATCH", "/orders/o1/status", "4", kFresh,
       R"({"status":"paymentWaiting","occurredAt":")" + now + R"(","cashierSessionId":"s1"})"},
      {"label", [&] { return outcome(repo->updateLabel("o1", 4, std::nullopt, std::nullopt)); },
       "PATCH", "/orders/o1/label", "4", kFresh, R"({"label":null,"employeeId":null})"},
      {"fire with an employee", [&] { return outcome(repo->fireItems("o1", "e1", "k-4")); }, "POST",
       "/orders/o1/fire", std::nullopt, "k-4", R"({"employeeId":"e1"})"},
      {"fire without one", [&] { return outcome(repo->fireItems("o1")); }, "POST",
       "/orders/o1/fire", std::nullopt, kFresh, "{}"},
      {"lock taken over", [&] { return outcome(repo->acquireLock("o1", "e1", true)); }, "POST",
       "/orders/o1/lock", std::nullopt, kFresh, R"({"employeeId":"e1","force":true})"},
      {"lock asked for", [&] { return outcome(repo->acquireLock("o1")); }, "POST",
       "/orders/o1/lock", std::nullopt, kFresh, "{}"},
      {"heartbeat", [&] { return outcome(repo->heartbeatLock("o1")); }, "POST",
       "/orders/o1/lock/heartbeat", std::nullopt, kFresh, "{}"},
      {"release", [&] { return outcome(repo->releaseLock("o1")); }, "DELETE", "/orders/o1/lock",
       std::nullopt, kFresh, ""},
      {"details", [&] { return outcome(repo->fetchDetails("o1")); }, "GET", "/orders/o1",
       std::nullopt, std::nullopt, ""},
      {"the table's order", [&] { return outcome(repo->findActiveByTable("t 1")); }, "GET",
       "/orders?tableId=t%201&size=50", std::nullopt, std::nullopt, ""},
      {"history of one status",
       [&] { return outcome(repo->fetchHistory(core::OrderStatus::completed)); }, "GET",
       "/orders?status=completed&page=0&size=100", std::nullopt, std::nullopt, ""},
      {"delivery platforms", [&] { return outcome(repo->fetchAggregatorInfo()); }, "GET",
       "/aggregator/orders", std::nullopt, std::nullopt, ""},
      {"return",
       [&] {
         // The refund amount is not passed in but summed from its parts: 10000 + 5000.5 = 15000.5.
         // The empty reason is left out of the body, the order's id goes into the path alone, and
         // a line has a weight only when it was given one, as l2 was.
         return outcome(repo->createReturn({.orderId = "o1",
                                            .returnId = "ret-1",
                                            .reason = "",
                                            .returnedBy = "e1",
                                            .restock = true,
                                            .cashierSessionId = "s1",
                                            .cashRefund = 10000,
                                            .cardRefund = 5000.5,
                                            .lines = {{"l1", 1, std::nullopt}, {"l2", 1, 0.5}}},
                                           "k-5"));
       },
       "POST", "/orders/o1/returns", std::nullopt, "k-5",
       R"({"id":"ret-1","returnedBy":"e1","restock":true,"cashierSessionId":"s1",)"
       R"("refundAmount":15000.5,"cashRefund":10000.0,"cardRefund":5000.5,)"
       R"("lines":[{"orderItemId":"l1","quantity":1},{"orderItemId":"l2","quantity":1,"weight":0.5}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the requests of the case before, so that the count of one below belongs to this call
    // and also shows that it sent nothing extra.
    server.clearRequests();
    EXPECT_EQ(finish(c.call()), "ok");
    ASSERT_EQ(server.requests().size(), 1U);
    const PosRequest& sent = server.requests().front();
    EXPECT_EQ(sent.method.toStdString(), c.method);
    EXPECT_EQ(sent.target.toStdString(), api(c.target).toStdString());
    // Checked in both directions: a call with a known version must send it, and a call without one
    // must not send the header at all.
    EXPECT_EQ(sent.hasHeader("If-Match"), c.ifMatch.has_value());
    if (c.ifMatch) {
      EXPECT_EQ(sent.header("If-Match").toStdString(), *c.ifMatch);
    }
    const std::string key = sent.header("Idempotency-Key").toStdString();
    // Three cases: the reads send no key, a call that was given a key sends that one, and any
    // other call sends a new UUID.
    if (!c.key) {
      EXPECT_FALSE(sent.hasHeader("Idempotency-Key"));
    } else if (*c.key == kFresh) {
      EXPECT_TRUE(test_support::isUuidV4(key)) << key;
    } else {
      EXPECT_EQ(key, *c.key);
    }
    EXPECT_EQ(sent.body.toStdString(), c.body);
  }
  // Each call was answered, so none may have been handed on for replay.
  EXPECT_TRUE(outbox.empty());
}

// Covers where the version comes from. A version in the answer wins; without one each call has its
// own default, and the order reaches the local table either way.
TEST_F(OrdersRepositoryTest, AnAnsweredOrderIsStoredWithItsVersionOrTheCallsDefault) {
  struct Case {
    const char* name;
    const char* version;  // nullptr: the answer has none
    std::function<QCoro::Task<Result<VersionedOrder>>()> call;
    int64_t expected;
  };
  // With no version in the answer, a patch made from version 4 gives 4 + 1 = 5, a create or a read
  // gives 1 and a fire gives 0. An answered 7.9 becomes 7, cut and not rounded.
  const std::vector<Case> cases = {
      {"a change counts on from the known version", nullptr,
       [&] { return repo->patchNotes("o1", 4, "x"); }, 5},
      {"a create starts at one", nullptr, [&] { return repo->createOrder({}); }, 1},
      {"a read starts at one", nullptr, [&] { return repo->fetchOneWithVersion("o1"); }, 1},
      {"a fire knows no version", nullptr, [&] { return repo->fireItems("o1"); }, 0},
      {"a fraction is cut off", "7.9", [&] { return repo->patchNotes("o1", 4, "x"); }, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    core::Order answered = sampleOrder("o1");
    // The table is not emptied between the cases and each answers the same id, so the note makes
    // the orders differ. Without it, the row left by one case could pass for the write of the
    // next.
    answered.note = c.name;
    // The closing brace is left off until the route is set, so that the version can still be
    // appended, as in {"order":{...},"version":7.9}.
    std::string body = R"({"order":)" + orderText(answered);
    if (c.version) body += R"(,"version":)" + std::string(c.version);
    server.routeWhen([](const PosRequest&) { return true; })
        .answer(PosAnswer::jsonText(200, body + "}"));
    const auto result = finish(c.call());
    ASSERT_TRUE(result) << result.failure().toString();
    EXPECT_EQ(result.value().version, c.expected);
    EXPECT_EQ(result.value().order, answered);
    // Read without a wait, so the write must be finished by the time the call returns.
    EXPECT_EQ(stored("o1"), answered) << "in the local table when the call returns";
  }
}

// The server has taken the change: the call says so, and the table the next
// read of the orders fills again.
TEST_F(OrdersRepositoryTest, AChangeTheLocalTableCannotTakeIsStillAnsweredAndTheWriteLogged) {
  // The answer has no version, so the result below must be the known 4 plus one, even though the
  // order could not be stored.
  server.routeWhen([](const PosRequest&) { return true; })
      .answer(PosAnswer::jsonText(200, R"({"order":)" + orderText(sampleOrder("o1")) + "}"));
  (void)db->close();
  const auto result = finish(repo->patchNotes("o1", 4, "x"));
  ASSERT_TRUE(result) << result.failure().toString();
  EXPECT_EQ(result.value().version, 5);
  // Waited for and not read at once, so the test does not depend on the warning being logged
  // before the call returns.
  EXPECT_TRUE(test_support::waitUntil(
      [&] {
        return log.count(core::LogLevel::warning, "cashier.orders",
                         "order o1 not stored locally: ") == 1;
      },
      std::chrono::seconds(10)));
}

// Answers the server gave but the client cannot use. Each must end in a failure and one warning
// that names the request, with no order stored and nothing queued. The second half then sends
// well-formed answers, to show that the missing piece was what got the others refused.
TEST_F(OrdersRepositoryTest, AnswersThatCannotBeReadFailWithoutTouchingTheTable) {
  const std::string order = orderText(sampleOrder("o1"));
  // Leaves out both the braces and `employeeId`, so that the two texts below differ in that key
  // alone: absent, which is refused, or null, which is accepted.
  const std::string lockFields =
      R"("orderId":"o1","deviceId":"till-2","acquiredAt":"2025-03-05T09:00:00Z",)"
      R"("expiresAt":"2025-03-05T09:02:00Z","lastHeartbeatAt":"2025-03-05T09:00:00Z")";
  const std::string lockWithoutEmployee = "{" + lockFields + "}";
  const std::string lockOfNobody = "{" + lockFields + R"(,"employeeId":null})";
  // The same device for events: with `occurredAt` added the event is read, without it the whole
  // details answer is refused.
  const std::string eventFields = R"("id":"ev1","orderId":"o1","toStatus":"confirmed")";
  const std::string event = "{" + eventFields + R"(,"occurredAt":"2025-03-05T08:00:00Z"})";
  const std::string eventWithoutTime = "{" + eventFields + "}";
  struct Case {
    const char* name;
    PosAnswer answer;
    std::function<QCoro::Task<std::string>()> call;
    // Where the text goes on with the reader's own message, only the start is given, such as
    // "UnknownFailure(", so the test does not hang on that wording.
    std::string expected;  // the failure's text, or its start
    std::string warned;    // the warning of an answer not taken; empty when none
  };
  // All but the last come with a success status and fail in the reading. The last, a 423, is a
  // refusal the client understands, so it has a failure type of its own and logs no warning.
  const std::vector<Case> cases = {
      {"details without an order", PosAnswer::jsonText(200, R"({"version":3})"),
       [&] { return outcome(repo->fetchDetails("o1")); }, "ApiFailure(Empty order body)",
       "GET /orders/o1 answer refused: Empty order body"},
      {"details without a body", PosAnswer::bytes(200, {}),
       [&] { return outcome(repo->fetchOne("o1")); }, "ApiFailure(Empty order body)",
       "GET /orders/o1 answer refused: Empty order body"},
      {"a status event without its time",
       PosAnswer::jsonText(
           200, R"({"order":)" + order + R"(,"statusEvents":[)" + eventWithoutTime + "]}"),
       [&] { return outcome(repo->fetchDetails("o1")); }, "UnknownFailure(",
       "GET /orders/o1 answer refused: "},
      {"a lock without a body", PosAnswer::bytes(200, {}),
       [&] { return outcome(repo->acquireLock("o1")); }, "UnknownFailure(",
       "POST /orders/o1/lock answer refused: "},
      {"a lock without its employee key", PosAnswer::jsonText(200, lockWithoutEmployee),
       [&] { return outcome(repo->heartbeatLock("o1")); }, "UnknownFailure(",
       "POST /orders/o1/lock/heartbeat answer refused: "},
      {"a fire without an order", PosAnswer::jsonText(200, R"({"version":3})"),
       [&] { return outcome(repo->fireItems("o1")); },
       "UnknownFailure(fire response missing order)",
       "POST /orders/o1/fire answer refused: fire response missing order"},
      {"a return without a text id", PosAnswer::jsonText(201, R"({"id":5})"),
       [&] { return outcome(repo->createReturn({.orderId = "o1", .returnId = "r1"})); },
       "UnknownFailure(return response missing id)",
       "POST /orders/o1/returns answer refused: return response missing id"},
      {"a change answered without an order", PosAnswer::jsonText(200, R"({"version":5})"),
       [&] { return outcome(repo->patchNotes("o1", 4, "n")); }, "UnknownFailure(",
       "PATCH /orders/o1/notes answer refused: "},
      {"a lock held elsewhere",
       PosAnswer::jsonText(423, R"({"detail":"locked","heldBy":"till-2"})"),
       [&] { return outcome(repo->acquireLock("o1")); }, "LockedFailure(locked)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.routeWhen([](const PosRequest&) { return true; }).answer(c.answer);
    // A capture of its own for each case, so that warnings of an earlier case are not counted
    // again.
    core::ScopedLogCapture logs;
    const std::string failure = finish(c.call());
    // Cut to the length of the expected text, which makes this a comparison of beginnings.
    EXPECT_EQ(failure.substr(0, c.expected.size()), c.expected) << failure;
    std::vector<std::string> warnings;
    for (const auto& record : logs.records()) {
      if (record.level == core::LogLevel::warning && record.loggerName == "cashier.orders") {
        // Cut in the same way. With no warning expected this cuts to an empty text, but the entry
        // is still added, so an unexpected warning makes the lists differ.
        warnings.push_back(record.message.substr(0, c.warned.size()));
      }
    }
    // Compares whole lists, so a second warning for the same answer fails as well.
    EXPECT_EQ(warnings,
              c.warned.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warned});
  }
  EXPECT_FALSE(stored("o1").has_value());
  EXPECT_TRUE(outbox.empty());

  server.clearRoutes();
  server.route("GET", api("/orders/o1"))
      .answer(PosAnswer::jsonText(200, R"({"order":)" + order + R"(,"statusEvents":[)" + event +
                                           R"(],"returns":[1,{"id":"ret-1"}]})"));
  const auto details = finish(repo->fetchDetails("o1"));
  ASSERT_TRUE(details) << details.failure().toString();
  EXPECT_EQ(details.value().statusEvents.size(), 1U);
  EXPECT_EQ(details.value().returns.size(), 1U) << "the element that is no object is skipped";
  server.route("POST", api("/orders/o1/lock")).answer(PosAnswer::jsonText(200, lockOfNobody));
  const auto held = finish(repo->acquireLock("o1"));
  ASSERT_TRUE(held) << held.failure().toString();
  // A lock whose employee is null is a valid one, held by a device without a named employee.
  EXPECT_EQ(held.value().employeeId, std::nullopt);
  server.route("POST", api("/orders/o1/returns"))
      .answer(PosAnswer::jsonText(201, R"({"id":"ret-9"})"));
  const auto returned = finish(repo->createReturn({.orderId = "o1", .returnId = "ret-9"}));
  ASSERT_TRUE(returned) << returned.failure().toString();
  EXPECT_EQ(returned.value().id, "ret-9");
}

// The route would answer 503, which for a patch means a NetworkFailure and an entry in the outbox.
// Getting an UnknownFailure and no request shows that the id was refused before the network came
// into play.
TEST_F(OrdersRepositoryTest, AnIdThatCannotBeOneSegmentIsRefusedBeforeAnythingIsSent) {
  server.routeWhen([](const PosRequest&) { return true; })
      .answer(PosAnswer::jsonText(503, R"({"detail":"down"})"));
  // Percent-encoding does not help with these. Dots are plain characters, and a path such as
  // /orders/../notes resolves to /notes, while an empty id leaves a segment with nothing in it.
  for (const std::string id : {"..", ".", ""}) {
    SCOPED_TRACE("id \"" + id + "\"");
    // Fifteen is the length of "UnknownFailure(", so the reason inside the brackets is not
    // compared.
    EXPECT_EQ(finish(outcome(repo->patchNotes(id, 4, "n"))).substr(0, 15), "UnknownFailure(");
    EXPECT_EQ(finish(outcome(repo->fetchOne(id))).substr(0, 15), "UnknownFailure(");
    EXPECT_EQ(finish(outcome(repo->releaseLock(id))).substr(0, 15), "UnknownFailure(");
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(outbox.empty()) << "nothing that was never sent is replayed";
}

TEST_F(OrdersRepositoryTest, TheTablesOrderIsItsNewestOpenOneAndNothingIsStored) {
  const auto at = [](int minute) { return core::DateTime::utc(2025, 3, 5, 8, minute, 0); };
  // The times are chosen so that a simpler rule would fail: the paid and the cancelled order, at
  // 08:50 and 08:55, are newer than both open ones, and the older open order comes first in the
  // answer. Only the newest among the open ones gives `newer`, from 08:30.
  const auto older = sampleOrder("older", core::OrderStatus::confirmed, at(10));
  const auto newer = sampleOrder("newer", core::OrderStatus::preparing, at(30));
  const auto paid = sampleOrder("paid", core::OrderStatus::completed, at(50));
  const auto dropped = sampleOrder("dropped", core::OrderStatus::cancelled, at(55));

  server.route("GET", api("/orders")).answer(ordersListAnswer({older, paid, newer, dropped}));
  const auto found = finish(repo->findActiveByTable("t1"));
  ASSERT_TRUE(found) << found.failure().toString();
  EXPECT_EQ(found.value(), newer);
  // Looking up a table's order is a plain read, and its result must not slip into the local table.
  EXPECT_FALSE(stored("newer").has_value());

  // With nothing but closed orders the call still succeeds; having no open order is an empty value
  // and not a failure.
  server.route("GET", api("/orders")).answer(ordersListAnswer({paid, dropped}));
  const auto none = finish(repo->findActiveByTable("t1"));
  ASSERT_TRUE(none);
  EXPECT_EQ(none.value(), std::nullopt);
}

TEST_F(OrdersRepositoryTest, HistoryReadsCompletedThenCancelledAndListsThemNewestFirst) {
  const auto at = [](int minute) { return core::DateTime::utc(2025, 3, 5, 8, minute, 0); };
  // Listed oldest first, so the expected order cannot come from passing the answer through
  // unchanged.
  const std::vector<core::Order> completed = {
      sampleOrder("c1", core::OrderStatus::completed, at(10)),
      sampleOrder("c2", core::OrderStatus::completed, at(50))};
  const std::vector<core::Order> cancelled = {
      sampleOrder("x1", core::OrderStatus::cancelled, at(30))};
  // Answers by the status asked for, so each request gets its own list and a mixed-up query would
  // show in the ids.
  server.route("GET", api("/orders")).handle([&](const PosRequest& r) {
    const bool done = r.queryValue(u"status") == u"completed";
    const auto& orders = done ? completed : cancelled;
    // The total equals the number of orders sent, so each list ends with its first page and two
    // requests are enough.
    return ordersPageAnswer(orders, static_cast<int>(orders.size()));
  });
  const auto history = finish(repo->fetchHistory());
  ASSERT_TRUE(history) << history.failure().toString();
  std::vector<std::string> ids;
  for (const auto& o : history.value()) ids.push_back(o.id);
  // The two answers are merged by time: c2 at 08:50, x1 at 08:30, c1 at 08:10. Joining them one
  // after the other would leave x1 at an end.
  EXPECT_EQ(ids, (std::vector<std::string>{"c2", "x1", "c1"}));
  ASSERT_EQ(server.requests().size(), 2U);
  EXPECT_EQ(server.requests()[0].queryValue(u"status"), u"completed");
  EXPECT_EQ(server.requests()[1].queryValue(u"status"), u"cancelled");
  // Counts both lists together, two completed and one cancelled.
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.orders", "Fetched 3 historical order(s)"), 1U);
  EXPECT_FALSE(stored("c1").has_value());

  server.route("GET", api("/orders")).answer(PosAnswer::jsonText(404, R"({"detail":"gone"})"));
  // A 404 fails the whole call, with the server's detail as its text, and is not read as an empty
  // history.
  EXPECT_EQ(finish(outcome(repo->fetchHistory())), "NetworkFailure(gone)");
}

TEST_F(OrdersRepositoryTest, DeliveryDetailsAreKeyedByOrderWithTheLaterItemWinning) {
  // A delivery's details as JSON text, `more` fields after the external id.
  const auto item = [](const std::string& orderId, const std::string& externalId,
                       const std::string& more = "") {
    // The external id goes in as raw JSON, so the caller brings the quotes: R"("U-1")" makes a
    // string, a bare 7 a number.
    return R"({"orderId":")" + orderId + R"(","source":"uzumTezkor","externalId":)" + externalId +
           more + "}";
  };
  const std::string second = item("o2", R"("U-2")",
                                  R"(,"courierPhone":"+998901112233",)"
                                  R"("courierArrivalAt":"2025-03-05T09:30:00Z")");
  // The arrival time is there but null, which must be read like a missing one.
  const std::string first = item("o1", R"("U-1")", R"(,"courierArrivalAt":null)");
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(
          200, R"({"items":[)" + first + "," + second + "," + item("o1", R"("U-1b")") + "]}"));
  const auto infos = finish(repo->fetchAggregatorInfo());
  ASSERT_TRUE(infos) << infos.failure().toString();
  // Three items make two entries, because two of them name o1. The later one replaces the earlier,
  // so "U-1b" is kept and "U-1" is gone.
  ASSERT_EQ(infos.value().size(), 2U);
  EXPECT_EQ(infos.value().at("o1"), (AggregatorInfo{"o1", "U-1b", std::nullopt, std::nullopt}));
  // The server's time is in UTC, and the client holds it as local time.
  EXPECT_EQ(infos.value().at("o2"),
            (AggregatorInfo{"o2", "U-2", "+998901112233",
                            core::DateTime::utc(2025, 3, 5, 9, 30, 0).toLocal()}));

  // An external id that is a number cannot be read, and that one item fails the whole answer, even
  // though the item before it is good.
  const std::string numbered = item("o3", "7");
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items":[)" + first + "," + numbered + "]}"));
  EXPECT_EQ(finish(outcome(repo->fetchAggregatorInfo())).substr(0, 15), "UnknownFailure(");

  // A null arrival time and no phone give neither.
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items":[)" + first + "]}"));
  const auto alone = finish(repo->fetchAggregatorInfo());
  ASSERT_TRUE(alone) << alone.failure().toString();
  EXPECT_EQ(alone.value().at("o1"), (AggregatorInfo{"o1", "U-1", std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace cashier
