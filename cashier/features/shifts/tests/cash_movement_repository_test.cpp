// Cash movements against the server double: what recording sends and how
// each answer reads, the writer's checks before it, and the lists the
// screens watch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/shifts/providers/cash_movement_providers.h"
#include "core/utils/logger.h"
#include "test_support/pos_request_reads.h"
#include "test_support/quiet_loop.h"

namespace cashier {
namespace {

using Fault = PosAnswer::Fault;
using core::CashMovementOperation;

// The answer to a recorded movement, the same whatever was sent: its amount stays 50000 even when
// a test records 100 or 20000. Tests therefore take only the id "m1" from it and check the rest on
// the request.
constexpr const char* kRecorded =
    R"({"id":"m1","cashierSessionId":"s1","movementTypeId":"t1","operation":"DEPOSIT",)"
    R"("amount":50000,"occurredAt":"2025-05-03T09:20:05Z"})";

// Flattens a result into one line that the case tables can compare: "ok m1" for a movement,
// otherwise the failure's text. Only an ApiFailure gets its status added, as in "... status 400";
// an AuthFailure or a NetworkFailure ends with its own text.
std::string outcome(const Result<core::CashMovement>& result) {
  if (result) return "ok " + result.value().id;
  std::string text = result.failure().toString();
  if (const auto* api = dynamic_cast<const ApiFailure*>(&result.failure())) {
    text += " status " + std::to_string(api->statusCode());
  }
  return text;
}

// Its operation is a revenue withdrawal, unlike the deposit that the fixture's record() sends, so
// the writer test can see that the operation is taken from the type.
core::CashMovementType movementType(bool active) {
  core::CashMovementType type;
  type.id = "t1";
  type.name = "Inkassatsiya";
  type.operation = CashMovementOperation::revenueWithdrawal;
  type.isActive = active;
  return type;
}

// The id "u7" is what the requests must carry as "performedBy"; the tests vary only the
// permissions.
core::User cashier(std::vector<std::string> permissions) {
  core::User user;
  user.id = "u7";
  user.role = core::UserRole::cashier;
  user.permissions = std::move(permissions);
  return user;
}

// Sets a repository on the server double's client and the test's timers, with a recording answered
// by 201 unless a test replaces the route.
class CashMovementTest : public PosServerTest {
 protected:
  void SetUp() override {
    PosServerTest::SetUp();
    // The expected "occurredAt" is read from this clock, so the time is fixed before anything is
    // recorded.
    clock.set(core::DateTime::local(2025, 5, 3, 14, 20, 5));
    repo = std::make_shared<CashMovementRepository>(client, timers);
    server.route("POST", api("/cash-movements")).answer(PosAnswer::jsonText(201, kRecorded));
  }

  // Runs one recording to its end with fixed ids and the deposit operation, so a test states just
  // the amount and the note it is about.
  Result<core::CashMovement> record(double amount, std::string note = "") {
    return finish(repo->record("s1", "m1", "t1", CashMovementOperation::deposit, amount, "u7",
                               std::move(note)));
  }

  std::vector<PosRequest> posted() const { return server.requests("POST", api("/cash-movements")); }

  std::shared_ptr<CashMovementRepository> repo;
};

TEST_F(CashMovementTest, AnAmountThatIsNotAFiniteNumberAboveZeroIsRefusedWithoutARequest) {
  // Infinity would pass a plain "above zero" test, and NaN makes both `amount > 0` and `amount <=
  // 0` false, so each needs a case of its own beside zero and a negative amount.
  for (const double amount : {0.0, -5.0, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(outcome(record(amount)), "ApiFailure(Summa musbat bo'lishi kerak) status 400");
  }
  // The loop is left to settle first, so that a request sent late would still show up in the check
  // below.
  EXPECT_TRUE(test_support::waitUntilQuiet());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(CashMovementTest, RecordingSendsTheBodyInOrderUnderTheMovementIdAsItsKey) {
  // One value serves all the cases because nothing moves the clock between them. The body is
  // expected to hold the time in UTC, although the clock was set in local time.
  const std::string at = clock.now().toUtc().toIso8601();
  struct Case {
    const char* name;
    std::string note;
    std::string notePart;
  };
  // The note is trimmed before it is sent, and one that is empty after trimming leaves the field
  // out altogether: "  for change  " becomes "for change", while blanks add no "note" at all.
  const Case cases[] = {
      {"no note", "", ""},
      {"blanks only", "  \t ", ""},
      {"padded", "  for change  ", R"("note":"for change",)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    // Made anew in each round, so the count of one log line below belongs to this recording alone.
    core::ScopedLogCapture log;
    EXPECT_EQ(outcome(record(50000, c.note)), "ok m1");
    const auto sent = posted();
    ASSERT_EQ(sent.size(), 1U);
    // The body is compared as a whole text, so the order of the fields and the form 50000.0 count
    // as much as the values.
    EXPECT_EQ(compactBody(sent[0]),
              R"({"id":"m1","cashierSessionId":"s1","movementTypeId":"t1","operation":"DEPOSIT",)"
              R"("amount":50000.0,"performedBy":"u7",)" +
                  c.notePart + R"("occurredAt":")" + at + R"("})");
    // The movement's id doubles as the idempotency key, so recording again under the same id sends
    // the same key.
    EXPECT_EQ(sent[0].header("Idempotency-Key").toStdString(), "m1");
    EXPECT_EQ(log.count(core::LogLevel::info, "cashier.cash_movement",
                        "kassa harakati yozildi: m1 DEPOSIT 50000.0"),
              1U);
  }
}

TEST_F(CashMovementTest, AnswersReadAsTheMovementOrAsTheFailureTheClientMapsFromThem) {
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // Both 200 and 201 count as recorded, but a 201 with an empty body does not, as there is no
  // movement to read from it. A 503 and a reset connection end as the same kind of failure.
  const std::vector<Case> cases = {
      {"201", PosAnswer::jsonText(201, kRecorded), "ok m1"},
      {"200", PosAnswer::jsonText(200, kRecorded), "ok m1"},
      {"403", PosAnswer::jsonText(403, R"({"detail":"Ruxsat yo'q"})"), "AuthFailure(Ruxsat yo'q)"},
      {"409", PosAnswer::jsonText(409, R"({"detail":"Smena yopilgan"})"),
       "ConflictFailure(Smena yopilgan)"},
      {"503", PosAnswer::jsonText(503, R"({"detail":"busy"})"), "NetworkFailure("},
      {"a reset", PosAnswer::failing(Fault::reset), "NetworkFailure("},
      {"an empty body", PosAnswer::bytes(201, ""), "UnknownFailure("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the 201 route of SetUp(), so the case's own answer is the one given.
    server.clearRoutes();
    server.route("POST", api("/cash-movements")).answer(c.answer);
    const std::string got = outcome(record(100));
    // Compares only as much as the case spells out: "NetworkFailure(" checks the first 15
    // characters and leaves the message open, while "AuthFailure(Ruxsat yo'q)" fixes the message
    // too.
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << got;
  }
}

TEST_F(CashMovementTest, TheWriterChecksTheLinkThePermissionAndTheTypeInThatOrder) {
  const std::string create = "finance.cash_movement.create";
  struct Case {
    const char* name;
    bool linked;
    std::optional<core::User> user;
    bool active;
    std::string expected;
  };
  // The third case breaks two rules at once, a missing permission and an inactive type. Its 403
  // instead of 409 shows that the permission is checked before the type.
  const Case cases[] = {
      {"no link", false, cashier({create}), true,
       "ApiFailure(Server bilan ulanish hali tayyor emas) status 503"},
      {"nobody signed in", true, std::nullopt, true,
       "ApiFailure(Kassa harakati yozish uchun ruxsat yo'q) status 403"},
      {"no permission, an inactive type", true, cashier({"finance.sessions.view_totals"}), false,
       "ApiFailure(Kassa harakati yozish uchun ruxsat yo'q) status 403"},
      {"an inactive type", true, cashier({create}), false,
       "ApiFailure(Bu kassa harakati turi o'chirilgan) status 409"},
      {"allowed", true, cashier({create}), true, "ok m1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    // A null repository stands for the missing link; the writer has to accept it and answer with a
    // failure.
    const CashMovementWriter writer(c.linked ? repo : nullptr, c.user);
    EXPECT_EQ(outcome(finish(writer.record("s1", "m1", " note ", movementType(c.active), 20000))),
              c.expected);
    const auto sent = posted();
    // A refusal must come before anything is sent, so only the allowed case may leave a request
    // behind.
    ASSERT_EQ(sent.size(), c.expected.starts_with("ok") ? 1U : 0U);
    if (!sent.empty()) {
      EXPECT_EQ(textIn(sent[0], "performedBy"), "u7");
      EXPECT_EQ(textIn(sent[0], "operation"), "REVENUE_WITHDRAWAL");
      EXPECT_EQ(textIn(sent[0], "note"), "note");
    }
  }
}

// Adds a container over the same client, so that the lists are read through their providers as a
// screen would read them, failures included.
class CashMovementListsTest : public CashMovementTest {
 protected:
  void SetUp() override {
    CashMovementTest::SetUp();
    container = std::make_unique<ProviderContainer>(baseOverrides(client));
  }

  // Polls until the provider has a value or an error and returns that state by value, so it
  // remains usable after the subscription `kept` has ended. Without the subscription a list could
  // be dropped between two polls and be fetched over again.
  template <typename P>
  auto settled(const P& provider) {
    // Watched meanwhile, since both are dropped once nothing watches them.
    auto kept = container->listen(provider, [](const auto&) {});
    EXPECT_TRUE(test_support::waitUntil([&] { return !container->read(provider).isLoading(); },
                                        std::chrono::seconds(10)));
    return container->read(provider);
  }

  // Replaces the container by one whose API client is null, which makes the repository null as
  // well. The replacement lasts for the rest of the test, so it is called after the cases that
  // need the server.
  void linkless() {
    container = std::make_unique<ProviderContainer>(
        std::vector<Override>{apiClientProvider.overrideWithValue(nullptr)});
  }

  std::unique_ptr<ProviderContainer> container;
};

TEST_F(CashMovementListsTest, ASessionsMovementsComeNewestFirstFromItsOwnPath) {
  // The earlier movement comes first in the answer, so the expected order can only come from
  // sorting. The id "s/1" contains a slash, which has to travel as %2F to remain a single part of
  // the path.
  server.route("GET", api("/cash-movements/session/s/1"))
      .answer(PosAnswer::jsonText(
          200, R"([{"id":"early","cashierSessionId":"s/1","movementTypeId":"t1","amount":1,)"
               R"("occurredAt":"2025-05-03T09:00:00"},)"
               R"({"id":"late","cashierSessionId":"s/1","movementTypeId":"t1","amount":2,)"
               R"("occurredAt":"2025-05-03T11:30:00"}])"));
  const auto listed = settled(cashMovementsBySessionProvider("s/1"));
  ASSERT_TRUE(listed.hasValue()) << listed.errorText();
  ASSERT_EQ(listed.value()->items.size(), 2U);
  EXPECT_EQ(listed.value()->items.at(0).id, "late");
  EXPECT_EQ(listed.value()->items.at(1).id, "early");
  EXPECT_EQ(server.requests().back().target.toStdString(),
            "/api/v1/pos/cash-movements/session/s%2F1");

  // An empty body is a valid answer here and reads as no movements, whereas for a recording it is
  // a failure. Each session id has a provider of its own, so no invalidation is needed between the
  // ids.
  server.route("GET", api("/cash-movements/session/s2")).answer(PosAnswer::bytes(200, ""));
  const auto none = settled(cashMovementsBySessionProvider("s2"));
  ASSERT_TRUE(none.hasValue()) << none.errorText();
  EXPECT_TRUE(none.value()->items.empty());

  server.route("GET", api("/cash-movements/session/s3"))
      .answer(PosAnswer::jsonText(404, R"({"detail":"Topilmadi"})"));
  EXPECT_EQ(settled(cashMovementsBySessionProvider("s3")).errorText(), "ApiFailure(Topilmadi)");

  linkless();
  EXPECT_EQ(settled(cashMovementsBySessionProvider("s1")).errorText(),
            "NetworkFailure(Server bilan ulanish hali tayyor emas)");
}

TEST_F(CashMovementListsTest, TheTypesComeAsReceivedOrFailAsUnavailableWithTheirReason) {
  // The inactive type "b" is listed first and "a" has a "sortOrder", so the checks below would
  // notice both a filter and a sort.
  server.route("GET", api("/cash-movement-types"))
      .answer(PosAnswer::jsonText(
          200, R"([{"id":"b","name":"Xarajat","operation":"WITHDRAWAL","isActive":false},)"
               R"({"id":"a","name":"Kirim","operation":"DEPOSIT","sortOrder":1}])"));
  const auto types = settled(cashMovementTypesProvider);
  ASSERT_TRUE(types.hasValue()) << types.errorText();
  ASSERT_EQ(types.value()->size(), 2U);
  EXPECT_EQ(types.value()->at(0).id, "b");
  EXPECT_FALSE(types.value()->at(0).isActive);
  EXPECT_EQ(types.value()->at(1).operation, CashMovementOperation::deposit);

  server.clearRoutes();
  server.route("GET", api("/cash-movement-types"))
      .answer(PosAnswer::jsonText(403, R"({"detail":"Ruxsat yo'q"})"));
  // This provider has no id to tell the fetches apart, so it is invalidated to make sure that the
  // new route is asked and the earlier list is not read again.
  container->invalidate(cashMovementTypesProvider);
  const auto refused = settled(cashMovementTypesProvider);
  // Checks the class of the exception as well as its text: the failure of the call has been turned
  // into CashMovementTypesUnavailable, and only its message remains.
  ASSERT_NE(refused.errorAs<CashMovementTypesUnavailable>(), nullptr) << refused.errorText();
  EXPECT_EQ(refused.errorText(), "Ruxsat yo'q");

  linkless();
  // Without a client the reason is the provider's own text, since there is no answer of the server
  // to take one from.
  EXPECT_EQ(settled(cashMovementTypesProvider).errorText(),
            "Serverga ulanish yo'q — turlar ro'yxatini olib bo'lmadi");
}

}  // namespace
}  // namespace cashier
