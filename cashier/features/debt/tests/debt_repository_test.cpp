// The debt repository and its providers against the server double: what each
// call sends and how each answer reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/network/api_client.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/debt/data/debt_repository.h"
#include "cashier/features/debt/providers/debt_providers.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "core/utils/logger.h"
#include "test_support/pos_request_reads.h"
#include "test_support/quiet_loop.h"

namespace cashier {
namespace {

// Its id "r1" and method "cash" differ on purpose from the "rep-1" and "card" that are sent, so a
// test can tell whether a value came from the answer or from the request.
constexpr const char* kTransaction =
    R"({"id":"r1","direction":"REPAYMENT","amount":50000,"method":"cash",)"
    R"("occurredAt":"2024-03-05T09:00:00Z"})";

// Failure text for comparisons. The status is appended only to an ApiFailure or a type derived
// from it, so other kinds compare by their plain toString.
std::string outcome(const Failure& failure) {
  std::string text = failure.toString();
  if (const auto* api = dynamic_cast<const ApiFailure*>(&failure)) {
    text += " status " + std::to_string(api->statusCode());
  }
  return text;
}

class DebtRepositoryTest : public PosServerTest {
 protected:
  // The base comes first, as the repository is built from its client and timers. The clock is set
  // to a known time because repayments send it as `occurredAt`.
  void SetUp() override {
    PosServerTest::SetUp();
    clock.set(core::DateTime::local(2024, 3, 7, 10, 15, 0));
    repo = std::make_shared<DebtRepository>(client, timers);
  }

  // Drops earlier routes and requests before setting the one route, so that in a loop of cases
  // requests()[0] belongs to the current case.
  void answer(const char* method, const char* path, PosAnswer given) {
    server.clearRoutes();
    server.clearRequests();
    server.route(method, api(path)).answer(std::move(given));
  }

  // Reduces a read to one string: the ids in their order, such as "[d2,d1]", "[]" for an empty
  // list, or the failure's text.
  std::string listed(DebtListQuery query) {
    const auto result = finish(repo->listDebtors(query.status, query.from, query.to));
    if (!result) return outcome(result.failure());
    std::string ids;
    for (const auto& d : result.value()) ids += (ids.empty() ? "" : ",") + d.debtorId;
    return "[" + ids + "]";
  }

  // Only employee, amount, note and id vary; the debtor d1, its type and the card are fixed, which
  // lets the expected bodies share one beginning.
  Result<core::DebtTransaction> repay(std::optional<std::string> employee, double amount,
                                      std::string note, std::string id = "rep-1") {
    return finish(repo->recordRepayment("d1", core::DebtorType::employee, std::move(employee),
                                        std::move(id), core::PaymentType::card, amount,
                                        std::move(note)));
  }

  std::shared_ptr<DebtRepository> repo;
};

TEST_F(DebtRepositoryTest, TheDebtorListSendsItsFilterAndReadsTheAnswer) {
  struct Case {
    const char* name;
    DebtListQuery query;
    PosAnswer answer;
    std::string query_sent;
    std::string expected;
  };
  // d2 stands before d1, so the expected "[d2,d1]" shows that the repository keeps the order it
  // was given and does not sort by id.
  const PosAnswer two =
      PosAnswer::jsonText(200, R"([{"debtorId":"d2","debtorType":"CUSTOMER","balance":1000},)"
                               R"({"debtorId":"d1","debtorType":"EMPLOYEE","balance":500}])");
  // An empty query stands for open debtors without dates. An empty 200 body reads as an empty
  // list, but one bad element fails the whole answer instead of being skipped. A 403 passes on the
  // server's message, whereas a 503 keeps only the status.
  const std::vector<Case> cases = {
      {"only the status", {core::DebtorStatus::open, {}, {}}, two, "status=OPEN", "[d2,d1]"},
      {"status and to",
       {core::DebtorStatus::settled, {}, QDate(2024, 3, 5)},
       two,
       "status=SETTLED&to=2024-03-05",
       "[d2,d1]"},
      {"a year below 1000 padded",
       {core::DebtorStatus::open, QDate(987, 1, 2), QDate(2024, 12, 31)},
       two,
       "status=OPEN&from=0987-01-02&to=2024-12-31",
       "[d2,d1]"},
      {"an empty body", {}, PosAnswer::bytes(200, ""), "status=OPEN", "[]"},
      {"a non-object element",
       {},
       PosAnswer::jsonText(200, R"([{"debtorId":"d1"},7])"),
       "status=OPEN",
       "UnknownFailure(an element of the debtors answer is not an object)"},
      {"not a list",
       {},
       PosAnswer::jsonText(200, R"({"items":[]})"),
       "status=OPEN",
       "UnknownFailure(the debtors answer is not a list)"},
      {"503",
       {},
       PosAnswer::jsonText(503, R"({"message":"busy"})"),
       "status=OPEN",
       "NetworkFailure(HTTP 503)"},
      {"403",
       {},
       PosAnswer::jsonText(403, R"({"message":"Ruxsat yo'q"})"),
       "status=OPEN",
       "AuthFailure(Ruxsat yo'q)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("GET", "/debts/debtors", c.answer);
    EXPECT_EQ(listed(c.query), c.expected);
    // One request exactly, so the 503 is not retried within the call either.
    ASSERT_EQ(server.requests().size(), 1U);
    // The pairs are joined in the order they were sent, so a change in the order of the parameters
    // fails the case too. A date that is not set must not appear at all.
    QStringList pairs;
    for (const auto& [key, value] : server.requests()[0].query)
      pairs << key + QLatin1Char('=') + value;
    EXPECT_EQ(pairs.join(QLatin1Char('&')).toStdString(), c.query_sent);
  }
}

TEST_F(DebtRepositoryTest, TheHistoryPathTakesTheIdAsOneSegment) {
  server.route("GET", api("/debts/debtors/d/1?x/history"))
      .answer(PosAnswer::jsonText(200, std::string("[") + kTransaction + "]"));
  server.route("GET", api("/debts/debtors/5f0c7f55-1b2a-4c1e-9a77-0d6b1f2e3a4b/history"))
      .answer(PosAnswer::bytes(200, ""));
  // The slash and question mark of the id must be escaped, as %2F and %3F, or they would split the
  // path or begin a query. The route above is written with the plain id; `target` shows the
  // escaped form.
  const auto odd = finish(repo->history("d/1?x"));
  ASSERT_TRUE(odd) << odd.failure().toString();
  ASSERT_EQ(odd.value().size(), 1U);
  EXPECT_EQ(odd.value()[0].direction, core::DebtDirection::repayment);
  EXPECT_EQ(server.requests().back().target.toStdString(),
            "/api/v1/pos/debts/debtors/d%2F1%3Fx/history");
  // A UUID passes through unchanged, and an empty body means an empty ledger.
  const auto uuid = finish(repo->history("5f0c7f55-1b2a-4c1e-9a77-0d6b1f2e3a4b"));
  ASSERT_TRUE(uuid);
  EXPECT_TRUE(uuid.value().empty());
  const std::size_t sent = server.requests().size();
  // Escaping does not help with "..", since dots are ordinary characters in a URL and the segment
  // means the parent path. The id is therefore refused before a request is made.
  const auto up = finish(repo->history(".."));
  ASSERT_FALSE(up);
  EXPECT_EQ(up.failure().kind(), "UnknownFailure");
  EXPECT_EQ(server.requests().size(), sent) << "nothing goes out for \"..\"";
}

TEST_F(DebtRepositoryTest, ARepaymentSendsItsBodyUnderItsOwnKey) {
  struct Case {
    const char* name;
    std::optional<std::string> employee;
    std::string note;
    PosAnswer answer;
    std::string body;
    std::string expected;
  };
  // The clock stands still, so the time can be worked out ahead and compared exactly, in UTC.
  const std::string at = clock.now().toUtc().toIso8601();
  // The bodies are compared as text, which fixes the order of the fields and the amount's form,
  // 50000.0 and not 50000.
  const std::string head = R"({"id":"rep-1","debtorId":"d1","debtorType":"EMPLOYEE",)"
                           R"("amount":50000.0,"method":"card",)";
  // A missing employee and a note of blanks only leave their fields out altogether instead of
  // sending null or "". The last row shows that a 200 without an id does not count as a recorded
  // repayment.
  const std::vector<Case> cases = {
      {"200 with employee and a padded note", "w1", "  naqd berdi  ",
       PosAnswer::jsonText(200, kTransaction),
       head + R"("employeeId":"w1","note":"naqd berdi","occurredAt":")" + at + R"("})", "ok"},
      {"201 without employee, a blank note", std::nullopt, " \t ",
       PosAnswer::jsonText(201, kTransaction), head + R"("occurredAt":")" + at + R"("})", "ok"},
      {"409 with the server's message", std::nullopt, "",
       PosAnswer::jsonText(409, R"({"message":"Qarz allaqachon yopilgan"})"),
       head + R"("occurredAt":")" + at + R"("})", "ConflictFailure(Qarz allaqachon yopilgan)"},
      {"503", std::nullopt, "", PosAnswer::jsonText(503, "{}"),
       head + R"("occurredAt":")" + at + R"("})", "NetworkFailure(HTTP 503)"},
      {"an answer without an id", std::nullopt, "", PosAnswer::jsonText(200, R"({"amount":1})"),
       head + R"("occurredAt":")" + at + R"("})", "UnknownFailure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("POST", "/debts/repayments", c.answer);
    // Created anew for each case and before the call, so it counts only this case's log lines.
    core::ScopedLogCapture log;
    const auto result = repay(c.employee, 50000, c.note);
    const std::string got = result ? "ok" : outcome(result.failure());
    // Only the beginning is compared: the row expecting "UnknownFailure" leaves the detail open,
    // and a status added by outcome() does not matter.
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected);
    ASSERT_EQ(server.requests().size(), 1U);
    const PosRequest& sent = server.requests()[0];
    EXPECT_EQ(test_support::compactBody(sent), c.body);
    EXPECT_EQ(sent.header("Idempotency-Key").toStdString(), "rep-1");
    // The logged line takes id, amount and method from the answer: r1 and cash, although rep-1 and
    // card were sent. It is written once on success and never on a failure.
    EXPECT_EQ(log.count(core::LogLevel::info, "cashier.debts", "qarz qaytarildi: r1 50000.0 cash"),
              result ? 1U : 0U);
  }
}

TEST_F(DebtRepositoryTest, AnAmountThatIsNoPositiveNumberIsRefusedWithoutARequest) {
  answer("POST", "/debts/repayments", PosAnswer::jsonText(200, kTransaction));
  // Infinity passes a plain "greater than zero" test, and NaN compares false with everything, so
  // both need their own cases beside zero and a negative amount.
  for (const double amount : {0.0, -5.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(amount);
    const auto result = repay(std::nullopt, amount, "");
    ASSERT_FALSE(result);
    // The 400 is made up locally: the route would have answered 200, and no request is recorded.
    EXPECT_EQ(outcome(result.failure()), "ApiFailure(Summa musbat bo'lishi kerak) status 400");
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(DebtRepositoryTest, EqualFiltersBuiltApartSelectOneListAndOthersTheirOwn) {
  server.route("GET", api("/debts/debtors")).answer(PosAnswer::jsonText(200, "[]"));
  ProviderContainer container(baseOverrides(client));
  // `a` is built from its parts while `b` keeps the default status and parses its date from text.
  // Equal values must give equal hashes as well, or the family would hold two members for one
  // filter.
  const DebtListQuery a{core::DebtorStatus::open, QDate(2024, 3, 5), std::nullopt};
  DebtListQuery b;
  b.from = QDate::fromString(QStringLiteral("2024-03-05"), Qt::ISODate);
  EXPECT_EQ(a, b);
  EXPECT_EQ(DebtListQueryHash()(a), DebtListQueryHash()(b));
  // The subscriptions are kept in variables because the provider drops a list that nothing
  // watches; letting go of one early could cause a second read.
  auto first = container.listen(
      debtorsProvider(a), [](const auto&) {}, true);
  auto second = container.listen(
      debtorsProvider(b), [](const auto&) {}, true);
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container.read(debtorsProvider(b)).hasValue(); }));
  EXPECT_EQ(server.requests().size(), 1U) << "one member for both";
  // Each differs from `a` in one field only, the status or the start date, so leaving either field
  // out of the comparison would show.
  const DebtListQuery settled{core::DebtorStatus::settled, QDate(2024, 3, 5), std::nullopt};
  const DebtListQuery later{core::DebtorStatus::open, QDate(2024, 3, 6), std::nullopt};
  EXPECT_NE(a, settled);
  EXPECT_NE(a, later);
  auto third = container.listen(
      debtorsProvider(settled), [](const auto&) {}, true);
  auto fourth = container.listen(
      debtorsProvider(later), [](const auto&) {}, true);
  // Three different filters were watched, so three requests are due. Waiting for quiet afterwards
  // gives a surplus fourth one time to arrive before the count.
  ASSERT_TRUE(server.waitForRequests(3));
  test_support::waitUntilQuiet();
  EXPECT_EQ(server.requests().size(), 3U);
}

TEST_F(DebtRepositoryTest, WithoutAClientTheListsFailAsNotReady) {
  // A null client means there is no repository, and both providers must end in an error instead of
  // loading for ever.
  ProviderContainer container(baseOverrides(nullptr));
  auto list = container.listen(
      debtorsProvider(DebtListQuery{}), [](const auto&) {}, true);
  auto ledger = container.listen(
      debtorHistoryProvider("d1"), [](const auto&) {}, true);
  // Each read builds its key anew and still meets the watched member, because members are found by
  // value.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return container.read(debtorsProvider(DebtListQuery{})).hasError() &&
           container.read(debtorHistoryProvider("d1")).hasError();
  }));
  EXPECT_EQ(container.read(debtorsProvider(DebtListQuery{})).errorText(),
            "NetworkFailure(Server bilan ulanish hali tayyor emas)");
  EXPECT_NE(container.read(debtorHistoryProvider("d1")).errorAs<NetworkFailure>(), nullptr);
}

}  // namespace
}  // namespace cashier
