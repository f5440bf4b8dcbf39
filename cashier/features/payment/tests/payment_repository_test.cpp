/*
 * Runs PaymentRepository against the fake server and checks both sides of each call: the exact
 * request that leaves and the result that comes back. Results are folded into short strings, so
 * success and each kind of failure can be compared in one table column. The clock is fixed and the
 * timers are advanced by hand, which makes timestamps predictable and lets a timeout run without a
 * real wait.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "core/utils/json_text.h"
#include "test_support/uuid_text.h"

namespace cashier {
namespace {

// A payment as the server would return it. Its amount is independent of the amount posted, which
// lets a test tell the answer from the request.
Json paymentJson(const std::string& id, double amount) {
  return Json{{"id", id},         {"deviceId", "till-1"}, {"orderId", "o1"},
              {"amount", amount}, {"method", "card"},     {"createdAt", "2025-03-05T09:00:00Z"}};
}

// Gives each test a repository over the fake server, with helpers that run one call to its end and
// describe the outcome as text.
class PaymentRepositoryTest : public PosServerTest {
 protected:
  void SetUp() override {
    PosServerTest::SetUp();
    // The clock is set in local time, while the bodies below expect 09:00 in UTC, so createdAt
    // comes out the same in any time zone.
    clock.set(core::DateTime::utc(2025, 3, 5, 9, 0, 0).toLocal());
    repo = std::make_shared<PaymentRepository>(client, timers);
  }

  // "ok <amount>" or the text of the failure.
  std::string created(NewPayment payment) {
    // The amount goes through toJson and dumpJson, so a whole number keeps its decimal part: 85000
    // reads as "ok 85000.0".
    const auto result = finish(repo->create(std::move(payment)));
    return result ? "ok " + core::dumpJson(result.value().toJson()["amount"])
                  : result.failure().toString();
  }

  // Joins the ids with commas inside brackets, as in "[p1,p2]". An empty list gives "[]", which
  // can't be confused with a failure's text.
  std::string listed(const std::string& orderId) {
    const auto result = finish(repo->listByOrder(orderId));
    if (!result) return result.failure().toString();
    std::string ids;
    for (const auto& p : result.value()) ids += (ids.empty() ? "" : ",") + p.id;
    return "[" + ids + "]";
  }

  std::shared_ptr<PaymentRepository> repo;
};

TEST_F(PaymentRepositoryTest, CreatePostsItsKeysInOrderWithTheIdAsIdempotencyKey) {
  server.route("POST", api("/payments")).answer(PosAnswer::json(201, paymentJson("x", 85000)));

  EXPECT_EQ(created({.orderId = "o1",
                     .amount = 85000,
                     .method = core::PaymentType::card,
                     .employeeId = "e1"}),
            "ok 85000.0");
  // 12500.5 is sent but the server still answers 85000, so the expected text shows that the result
  // is taken from the answer.
  EXPECT_EQ(created({.orderId = "o1",
                     .amount = 12500.5,
                     .method = core::PaymentType::debt,
                     .debtor = DebtorRef{"c7", "Olim", core::DebtorType::customer},
                     .debtDueDate = "2025-04-01",
                     .idempotencyKey = "tender-1"}),
            "ok 85000.0");

  const auto posts = server.requests("POST", api("/payments"));
  ASSERT_EQ(posts.size(), 2U);
  const Json first = posts[0].json();
  // With no idempotencyKey given, the repository makes up the id itself. It is read back from the
  // body here, then expected in the header and in the full text below.
  const std::string id = first["id"];
  EXPECT_TRUE(test_support::isUuidV4(id)) << id;
  EXPECT_EQ(posts[0].header("Idempotency-Key").toStdString(), id);
  // Comparing raw text rather than parsed JSON also pins the order of the keys and the absence of
  // unset optional fields.
  EXPECT_EQ(posts[0].body.toStdString(),
            R"({"id":")" + id +
                R"(","orderId":"o1","amount":85000.0,"method":"card",)"
                R"("createdAt":"2025-03-05T09:00:00.000Z","employeeId":"e1"})");
  EXPECT_EQ(posts[1].header("Idempotency-Key"), "tender-1");
  // A given key serves as both the payment id and the header. The debtor travels as id and type;
  // the name "Olim" isn't sent.
  EXPECT_EQ(posts[1].body.toStdString(),
            R"({"id":"tender-1","orderId":"o1","amount":12500.5,"method":"debt",)"
            R"("createdAt":"2025-03-05T09:00:00.000Z","debtorId":"c7","debtorType":"CUSTOMER",)"
            R"("debtDueDate":"2025-04-01"})");
}

TEST_F(PaymentRepositoryTest, CreateRefusesAnAmountNotAboveZeroWithoutARequest) {
  // NaN is listed because every ordered comparison with it is false: a check for `amount <= 0`
  // would let it through, while "not above zero" catches it.
  for (const double amount : {0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(created({.orderId = "o1", .amount = amount}),
              "ApiFailure(amount > 0 bo'lishi kerak)");
    const auto result = finish(repo->create({.orderId = "o1", .amount = amount}));
    ASSERT_NE(result.failureAs<ApiFailure>(), nullptr);
    EXPECT_EQ(result.failureAs<ApiFailure>()->statusCode(), 400);
  }
  // No request was made, so the 400 above comes from the repository itself and not from the
  // server.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(PaymentRepositoryTest, CreateAnswersTheOutcomeOfEachStatus) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // A 400 keeps the server's message, while a 503 counts as a network failure even though an
  // answer arrived. A success status isn't enough by itself: a body that isn't a payment gives
  // UnknownFailure.
  const std::vector<Case> cases = {
      {"200", PosAnswer::json(200, paymentJson("p1", 100)), "ok 100.0"},
      {"201", PosAnswer::json(201, paymentJson("p1", 200)), "ok 200.0"},
      {"400", PosAnswer::jsonText(400, R"({"message":"Bad method"})"), "ApiFailure(Bad method)"},
      {"503", PosAnswer::jsonText(503, R"({"message":"busy"})"), "NetworkFailure"},
      {"201 without a payment", PosAnswer::jsonText(201, R"({"ok":true})"), "UnknownFailure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.route("POST", api("/payments")).answer(c.answer);
    const std::string outcome = created({.orderId = "o1", .amount = 100});
    // Only the start is compared, so a row may name just the kind of failure and leave out the
    // details that follow it.
    EXPECT_EQ(outcome.substr(0, c.expected.size()), c.expected) << outcome;
  }
}

TEST_F(PaymentRepositoryTest, CreateWhoseAnswerNeverComesIsANetworkFailure) {
  server.route("POST", api("/payments"))
      .answer(
          PosAnswer::json(201, paymentJson("p1", 1)).withFault(PosAnswer::Fault::stallAfterHead));
  auto result = test_support::startTask(repo->create({.orderId = "o1", .amount = 1}));
  // The request must have reached the server before the timers move; otherwise the time could pass
  // before there is a call to time out.
  ASSERT_TRUE(server.waitForRequests(1));
  // Moves the injected timers 31 seconds on at once. The 10 seconds below are real time, a limit
  // for the failure to come through.
  timers->advance(std::chrono::seconds(31));
  ASSERT_TRUE(test_support::waitUntil([&] { return result->done; }, std::chrono::seconds(10)));
  // The timeout has to arrive as a failure inside the result, not as an exception from the task.
  ASSERT_FALSE(result->error);
  ASSERT_NE(result->value->failureAs<NetworkFailure>(), nullptr);
}

TEST_F(PaymentRepositoryTest, ListByOrderReadsTheListOrAFailure) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // A null or empty body with status 200 counts as no payments. One bad element fails the whole
  // list: p1 is valid beside the 5, yet it isn't returned.
  const std::vector<Case> cases = {
      {"list", PosAnswer::json(200, Json::array({paymentJson("p1", 1), paymentJson("p2", 2)})),
       "[p1,p2]"},
      {"null body", PosAnswer::bytes(200, "null", "application/json"), "[]"},
      {"empty body", PosAnswer::bytes(200, ""), "[]"},
      {"a non-object element", PosAnswer::json(200, Json::array({paymentJson("p1", 1), 5})),
       "UnknownFailure"},
      {"not a list", PosAnswer::jsonText(200, R"({"id":"p1"})"), "UnknownFailure"},
      {"404", PosAnswer::jsonText(404, R"({"message":"no order"})"), "ApiFailure(no order)"},
      {"500", PosAnswer::json(500, Json::object()), "NetworkFailure"},
      {"no answer", PosAnswer::failing(PosAnswer::Fault::reset), "NetworkFailure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    // The check on requests()[0] below needs a log that starts with this row's own request.
    server.clearRequests();
    server.routePrefix("GET", api("/payments/order/")).answer(c.answer);
    const std::string outcome = listed("o/1 ?");
    EXPECT_EQ(outcome.substr(0, c.expected.size()), c.expected) << outcome;
    ASSERT_FALSE(server.requests().empty());
    // The id "o/1 ?" must stay one path segment: the slash becomes %2F, the space %20 and the
    // question mark %3F. Unescaped, they would split the path or start a query.
    EXPECT_EQ(server.requests()[0].target.toStdString(), "/api/v1/pos/payments/order/o%2F1%20%3F");
  }
}

}  // namespace
}  // namespace cashier
