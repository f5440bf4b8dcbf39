#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/auth/tests/staff_fixture.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

template <typename T>
std::string outcome(const Result<T>& result) {
  return result ? std::string("ok") : result.failure().toString();
}

std::vector<std::string> idsOf(const std::vector<core::User>& users) {
  std::vector<std::string> ids;
  for (const auto& u : users) ids.push_back(u.id);
  return ids;
}

using EmployeeListTest = StaffTest;

TEST_F(EmployeeListTest, KeepsActiveNonKitchenStaffInServerOrderWithoutPins) {
  const EmployeeRow inactive{"e2", "Bobur", "waiter", "7350", {}, false};
  const EmployeeRow unmarked{"e4", "Sardor",    "waiter", "2718", {"orders.orders.edit"},
                             true, {"isActive"}};
  const EmployeeRow bare{"e5", "Zarina", "admin", "9034", {}, true, {"permissions"}};
  answerEmployees({{"e1", "Dilnoza", "cashier", "4821"},
                   inactive,
                   {"e3", "Olim", "kitchen", "1964"},
                   unmarked,
                   bare});
  connect();

  const auto list = settledEmployees();
  ASSERT_TRUE(list.hasValue()) << list.errorText();
  EXPECT_EQ(idsOf(*list.value()), (std::vector<std::string>{"e1", "e4", "e5"}));
  EXPECT_TRUE(list.value()->at(2).permissions.empty());
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.employees", "Loaded 5 employee(s)"), 1u);
  for (const auto& user : *list.value()) {
    SCOPED_TRACE(user.id);
    EXPECT_EQ(user.pin, "");
    EXPECT_EQ(user.pinHash, std::nullopt);
    EXPECT_EQ(user.pinLookup, std::nullopt);
  }
}

TEST_F(EmployeeListTest, AnswersOtherThanAListOfEmployeesGiveTheirFailure) {
  const EmployeeRow admin{"e1", "Dilnoza", "Admin", "4821"};
  const std::string one = employeeText({"e1", "Dilnoza", "cashier", "4821"});
  std::string deep(5000, '[');
  deep += std::string(5000, ']');
  // As the server's bytes: a text the double would not take as JSON, or
  // would copy level by level.
  const auto sent = [](const std::string& body) {
    return PosAnswer::bytes(200, QByteArray::fromStdString(body),
                            QByteArrayLiteral("application/json"));
  };
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string failure;  // "ok:<count>" for a list
    bool warned;
  };
  const std::vector<Case> cases = {
      {"null body", PosAnswer::jsonText(200, "null"), "ok:0", false},
      {"an element that is no object",
       PosAnswer::jsonText(200, "[" + employeeText({"e1", "Dilnoza", "cashier", "4821"}) + ",7]"),
       "UnknownFailure(expected a JSON object for User, got number)", true},
      {"an unknown role", employeesAnswer({admin}), "UnknownFailure", true},
      {"a list cut off", sent("[" + one + ",{\"id\":\"e2\",\"na"),
       "UnknownFailure(the list of employees is not JSON)", true},
      {"a list that is not UTF-8", sent("[" + one + ",{\"id\":\"e2\",\"name\":\"\xff\"}]"),
       "UnknownFailure(the list of employees is not JSON)", true},
      {"an object in place of the list", PosAnswer::jsonText(200, R"({"items":[]})"),
       "UnknownFailure(expected a list of employees)", true},
      // The client refuses it before any reader sees it, as an answer it cannot take.
      {"a list nested 5000 deep", sent(deep),
       "NetworkFailure(the answer is nested deeper than 64 levels)", false},
      {"refused", PosAnswer::jsonText(403, R"({"detail":"Forbidden device"})"),
       "AuthFailure(Forbidden device)", false},
      {"version conflict", PosAnswer::jsonText(412, "{}"), "VersionConflictFailure(HTTP 412)",
       false},
      {"server error", PosAnswer::jsonText(503, "{}"), "NetworkFailure(HTTP 503)", false},
  };
  connect();
  const auto repository = container.read(employeeRepositoryProvider);
  ASSERT_NE(repository, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.route("GET", api("/employees")).answer(c.answer);
    const size_t warningsBefore =
        log.count(core::LogLevel::warning, "cashier.employees", "listAll unexpected: ");
    const auto result = finish(repository->listAll());
    const std::string got =
        result ? "ok:" + std::to_string(result.value().size()) : result.failure().toString();
    EXPECT_EQ(got.substr(0, c.failure.size()), c.failure);
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.employees", "listAll unexpected: ") -
                  warningsBefore,
              c.warned ? 1u : 0u);
  }
}

TEST_F(EmployeeListTest, FailsWithoutAnApiClientAndKeepsTheFailureKind) {
  const auto none = settledEmployees();
  ASSERT_NE(none.errorAs<NetworkFailure>(), nullptr) << none.errorText();
  EXPECT_EQ(none.errorAs<NetworkFailure>()->message(), "API klient hali tayyor emas");
  EXPECT_EQ(container.read(authRepositoryProvider), nullptr);

  server.route("GET", api("/employees")).answer(PosAnswer::jsonText(401, R"({"title":"Who?"})"));
  connect();
  const auto refused = settledEmployees();
  ASSERT_NE(refused.errorAs<AuthFailure>(), nullptr) << refused.errorText();
}

using VerifyPinTest = StaffTest;

TEST_F(VerifyPinTest, SendsThePinAloneOrWithTheChosenEmployee) {
  server.route("POST", api("/employees/verify-pin"))
      .answer(PosAnswer::jsonText(
          200,
          R"({"user":)" + employeeText({"e1", "Dilnoza", "cashier", "4821"}) + R"(,"token":"x"})"));
  connect();
  const auto auth = container.read(authRepositoryProvider);
  ASSERT_NE(auth, nullptr);

  const auto alone = finish(auth->verifyPin("4821"));
  const auto chosen = finish(auth->verifyPin("4821", "e1"));
  ASSERT_TRUE(alone) << outcome(alone);
  ASSERT_TRUE(chosen) << outcome(chosen);
  EXPECT_EQ(alone.value().id, "e1");
  EXPECT_EQ(alone.value().pin, "");
  EXPECT_EQ(alone.value().pinHash, std::nullopt);
  const auto sent = server.requests("POST", api("/employees/verify-pin"));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, R"({"pin":"4821"})");
  EXPECT_EQ(sent[1].body, R"({"pin":"4821","employeeId":"e1"})");
  EXPECT_FALSE(sent[0].hasHeader("If-Match"));
  EXPECT_FALSE(sent[0].header("Idempotency-Key").isEmpty());
  EXPECT_NE(sent[0].header("Idempotency-Key"), sent[1].header("Idempotency-Key"));
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.auth", "verifyPin OK: e1 (cashier)"), 2u);

  const auto empty = finish(auth->verifyPin(""));
  EXPECT_EQ(outcome(empty), "AuthFailure(PIN bo'sh bo'lishi mumkin emas)");
  EXPECT_EQ(server.requests("POST", api("/employees/verify-pin")).size(), 2u);
}

TEST_F(VerifyPinTest, EveryRefusalBecomesItsFailure) {
  const EmployeeRow user{"e1", "Dilnoza", "cashier", "4821"};
  EmployeeRow broken = user;
  broken.leftOut = {"name"};
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string failure;
    std::optional<std::chrono::seconds> retryAfter = std::nullopt;
  };
  const std::vector<Case> cases = {
      {"created is no success", userAnswer(user, 201), "ApiFailure(HTTP 201)"},
      {"wrong PIN", PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})"),
       "AuthFailure(Invalid PIN)"},
      {"ambiguous PIN", PosAnswer::jsonText(409, R"({"title":"PIN not unique"})"),
       "ConflictFailure(PIN not unique)"},
      {"stale version", PosAnswer::jsonText(412, "{}"), "VersionConflictFailure(HTTP 412)"},
      {"locked", PosAnswer::jsonText(423, R"({"message":"Locked"})"), "LockedFailure(Locked)"},
      {"lock-out with a wait",
       PosAnswer::jsonText(429, R"({"detail":"Too many"})").withHeader("Retry-After", "30"),
       "RateLimitFailure(Too many)", std::chrono::seconds(30)},
      {"lock-out with a wait that is no number",
       PosAnswer::jsonText(429, R"({"detail":"Too many"})").withHeader("Retry-After", "abc"),
       "RateLimitFailure(Too many)"},
      {"lock-out without a wait", PosAnswer::jsonText(429, "{}"), "RateLimitFailure(HTTP 429)"},
      {"server error", PosAnswer::jsonText(503, "{}"), "NetworkFailure(HTTP 503)"},
      {"no user", PosAnswer::jsonText(200, R"({"ok":true})"),
       "AuthFailure(Server javobida user obyekti yo'q)"},
      {"user is null", PosAnswer::jsonText(200, R"({"user":null})"),
       "AuthFailure(Server javobida user obyekti yo'q)"},
      {"no body", PosAnswer::bytes(200, {}), "AuthFailure(Server javobida user obyekti yo'q)"},
      {"user that does not read", userAnswer(broken), "UnknownFailure("},
  };
  connect();
  const auto auth = container.read(authRepositoryProvider);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.route("POST", api("/employees/verify-pin")).answer(c.answer);
    const auto result = finish(auth->verifyPin("4821"));
    const std::string got = outcome(result);
    EXPECT_EQ(got.substr(0, c.failure.size()), c.failure);
    const auto* limited = result.template failureAs<RateLimitFailure>();
    EXPECT_EQ(limited ? limited->retryAfter() : std::nullopt, c.retryAfter);
  }
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.auth", "verifyPin unexpected: "), 1u);
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.auth", "verifyPin OK"), 0u);
}

// A server may echo what it was sent: the body of an answer to the PIN check
// stays out of the log, while other requests keep theirs.
TEST_F(VerifyPinTest, AServerErrorThatEchoesThePinLeavesItOutOfTheLog) {
  server.route("POST", api("/employees/verify-pin"))
      .answer(PosAnswer::jsonText(500, R"({"detail":"no employee has PIN 4821"})"));
  server.route("GET", api("/employees"))
      .answer(PosAnswer::jsonText(500, R"({"detail":"no staff today"})"));
  connect();
  const auto auth = container.read(authRepositoryProvider);
  EXPECT_EQ(outcome(finish(auth->verifyPin("4821"))), "NetworkFailure(HTTP 500)");
  EXPECT_FALSE(settledEmployees().hasValue());

  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.api", "✗ POST /employees/verify-pin: 500"),
            1u);
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.api",
                      R"(✗ GET /employees: 500 | {"detail":"no staff today"})"),
            1u);
  for (const auto& record : log.records()) {
    EXPECT_EQ(record.message.find("4821"), std::string::npos) << record.message;
    EXPECT_EQ(record.error.find("4821"), std::string::npos) << record.error;
  }
}

using StaffSyncTest = StaffTest;

TEST_F(StaffSyncTest, StaffAndCatalogEventsRefetchAndOtherMessagesDoNot) {
  answerEmployees({{"e1", "Dilnoza", "cashier", "4821"}});
  const auto listening = container.listen(staffSyncListenerProvider, [](std::monostate) {});
  // The order topic hears a marker after each message: by then the message
  // before it has reached the staff listener too.
  std::vector<std::string> heard;
  const auto marker =
      container.listen(wsOrderEventsProvider, [&heard](const AsyncValue<core::WsMessage>& v) {
        if (v.hasValue() && !v.isLoading()) heard.push_back(v.value()->type);
      });
  connect();
  ASSERT_TRUE(settledEmployees().hasValue());
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsConnections(1));
  ASSERT_EQ(employeeFetches(), 1u);

  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"order.updated", 0}, {"staff.updated", 1}, {"catalog.updated", 1}, {"staff.updatedx", 0}};
  for (const auto& [type, fetches] : cases) {
    SCOPED_TRACE(type);
    const std::size_t before = employeeFetches();
    heard.clear();
    server.pushType(type);
    server.pushType("order.marker");
    ASSERT_TRUE(
        test_support::waitUntil([&] { return !heard.empty() && heard.back() == "order.marker"; }));
    ASSERT_TRUE(settledEmployees().hasValue());
    EXPECT_EQ(employeeFetches() - before, fetches);
  }
}

TEST_F(StaffSyncTest, TheMinuteTickRefetchesOnceAndStopsWithTheProvider) {
  answerEmployees({{"e1", "Dilnoza", "cashier", "4821"}});
  connect();
  ASSERT_TRUE(settledEmployees().hasValue());
  auto ticking = container.listen(staffPeriodicSyncProvider, [](std::monostate) {});

  timers->advance(59s);
  ASSERT_TRUE(settledEmployees().hasValue());
  EXPECT_EQ(employeeFetches(), 1u);
  timers->advance(1s);
  ASSERT_TRUE(server.waitForRequests(2));
  ASSERT_TRUE(settledEmployees().hasValue());
  EXPECT_EQ(employeeFetches(), 2u);

  ticking.close();
  container.flush();
  timers->advance(120s);
  ASSERT_TRUE(settledEmployees().hasValue());
  EXPECT_EQ(employeeFetches(), 2u);
}

using CurrentUserRefreshTest = StaffTest;

TEST_F(CurrentUserRefreshTest, TheSignedInEmployeeFollowsEachFetchedList) {
  const EmployeeRow signedIn{"e1", "Dilnoza", "cashier", "4821", {"a", "b"}};
  const EmployeeRow colleague{"e2", "Bobur", "waiter", "7350"};
  const auto listWith = [&](const std::function<void(EmployeeRow&)>& change) {
    EmployeeRow me = signedIn;
    me.name = "Dilnoza Karimova";
    change(me);
    return employeesAnswer({colleague, me});
  };
  struct Case {
    const char* name;
    PosAnswer answer;
    core::UserRole role;
    std::vector<std::string> permissions;
    bool locked = false;
    std::vector<std::string> before = {"a", "b"};
  };
  const std::vector<Case> cases = {
      {"a right changed",
       listWith([](EmployeeRow& me) {
         me.permissions = {"a", "c"};
       }),
       core::UserRole::cashier,
       {"a", "c"}},
      {"a right repeated in place of another",
       listWith([](EmployeeRow& me) {
         me.permissions = {"a", "a"};
       }),
       core::UserRole::cashier,
       {"a", "a"}},
      {"a repeated right replaced by another",
       listWith([](EmployeeRow&) {}),
       core::UserRole::cashier,
       {"a", "b"},
       false,
       {"a", "a"}},
      {"the role changed",
       listWith([](EmployeeRow& me) { me.role = "admin"; }),
       core::UserRole::admin,
       {"a", "b"}},
      {"deactivated",
       listWith([](EmployeeRow& me) { me.active = false; }),
       core::UserRole::cashier,
       {},
       true},
      {"moved to the kitchen",
       listWith([](EmployeeRow& me) { me.role = "kitchen"; }),
       core::UserRole::cashier,
       {},
       true},
      {"deleted", employeesAnswer({colleague}), core::UserRole::cashier, {}, true},
      {"the fetch failed", PosAnswer::jsonText(503, "{}"), core::UserRole::cashier, {"a", "b"}},
      {"the list failed to read",
       PosAnswer::jsonText(200, "[" + employeeText(colleague) + ",7]"),
       core::UserRole::cashier,
       {"a", "b"}},
      {"the list came cut off",
       PosAnswer::bytes(200, QByteArray::fromStdString("[" + employeeText(colleague) + ",{\"id\""),
                        QByteArrayLiteral("application/json")),
       core::UserRole::cashier,
       {"a", "b"}},
  };
  answerEmployees({colleague, signedIn});
  const auto following = container.listen(currentUserRefreshProvider, [](std::monostate) {});
  connect();
  ASSERT_TRUE(settledEmployees().hasValue());
  auto& users = container.read(currentUserProvider.notifier());
  auto& lock = container.read(idleLockProvider.notifier());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmployeeRow before = signedIn;
    before.permissions = c.before;
    server.clearRoutes();
    answerEmployees({colleague, before});
    users.setUser(staffMember(before));
    lock.unlock();
    container.invalidate(employeesProvider);
    ASSERT_TRUE(settledEmployees().hasValue());

    server.clearRoutes();
    server.route("GET", api("/employees")).answer(c.answer);
    container.invalidate(employeesProvider);
    (void)settledEmployees();
    const auto user = container.read(currentUserProvider);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->role, c.role);
    EXPECT_EQ(std::vector<std::string>(user->permissions.begin(), user->permissions.end()),
              c.permissions);
    EXPECT_EQ(user->name, "Dilnoza");
    EXPECT_EQ(container.read(idleLockProvider), c.locked);
  }
}

}  // namespace
}  // namespace cashier
