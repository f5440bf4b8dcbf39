#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/tests/api_json.h"
#include "core/utils/logger.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"
#include "test_support/uuid_text.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using test_support::PosRequest;
using Fault = PosAnswer::Fault;
using Json = nlohmann::ordered_json;

namespace cashier {
namespace {

constexpr const char* kApi = "cashier.api";

nlohmann::json bodyOf(const ApiResponse& r) {
  if (!r.data().is_object()) throw std::runtime_error("expected an object");
  return r.data();
}

template <typename T>
QCoro::Task<> keep(QCoro::Task<Result<T>> call, std::optional<Result<T>>* into) {
  *into = co_await std::move(call);
}

class ApiClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    config.baseUrl = server.baseUrl().toString().toStdString();
    client = std::make_unique<ApiClient>(config, timers);
  }

  static QString api(const char* path) {
    return QStringLiteral("/api/v1/pos") + QLatin1String(path);
  }

  // Runs a call to its result; time moves only when the test advances it.
  template <typename T>
  Result<T> finish(QCoro::Task<Result<T>> call) {
    std::optional<Result<T>> outcome;
    auto running = keep(std::move(call), &outcome);
    EXPECT_TRUE(test_support::waitUntil([&] { return outcome.has_value(); }, 10s));
    if (!outcome) return Result<T>(UnknownFailure("the call never ended", nullptr));
    return std::move(*outcome);
  }

  Result<nlohmann::json> fetch(const std::string& path) {
    return finish(apiCall<nlohmann::json>(client->get(path), bodyOf));
  }

  // Lets the reply's queued signals reach the client, so that the exchange is
  // in the phase the double put it in before virtual time moves.
  static void settle() {
    test_support::waitUntil([] { return false; }, 250ms);
  }

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  ConnectionConfig config{"", "srv-1", "b-1", "till-1", std::nullopt, false};
  std::unique_ptr<ApiClient> client;
  core::ScopedLogCapture logs;
};

TEST_F(ApiClientTest, SendsTheHeadersOfEveryRequestWithTheirPrecedence) {
  server.routeWhen([](const PosRequest&) { return true; }).answer(PosAnswer::jsonText(200, "{}"));
  struct Case {
    const char* name;
    std::function<QCoro::Task<ApiResponse>()> send;
    std::vector<std::pair<const char*, std::optional<std::string>>> expected;
  };
  const std::vector<Case> cases = {
      {"get without an employee",
       [&] { return client->get("/settings"); },
       {{"X-App-Type", "CASHIER"},
        {"X-App-Version", "1.103.13"},
        {"X-Device-Id", "till-1"},
        {"X-Branch-Id", "b-1"},
        {"X-Employee-Id", std::nullopt},
        {"Idempotency-Key", std::nullopt},
        {"If-Match", std::nullopt}}},
      {"get with an employee",
       [&] {
         client->setEmployeeId("emp-5");
         auto sent = client->get("/settings");
         client->setEmployeeId(std::nullopt);
         return sent;
       },
       {{"X-Employee-Id", "emp-5"}}},
      {"mutate with a key and a version",
       [&] {
         return client->mutate("PATCH", "/orders/o1/items", jsonOf(R"({"items":[]})"),
                               {.idempotencyKey = "key-1", .ifMatchVersion = 7});
       },
       {{"Idempotency-Key", "key-1"},
        {"If-Match", "7"},
        {"X-Employee-Id", std::nullopt},
        {"Content-Type", "application/json"}}},
      {"extra headers replace If-Match but not the client's own",
       [&] {
         return client->mutate("POST", "/orders", RequestBody::jsonText(R"({"a":1})"),
                               {.ifMatchVersion = 7,
                                .extraHeaders = {{"if-match", "9"},
                                                 {"X-Device-Id", "someone-else"},
                                                 {"X-App-Type", "WAITER"},
                                                 {"X-Trace", "t1"}}});
       },
       {{"If-Match", "9"},
        {"X-Device-Id", "till-1"},
        {"X-App-Type", "CASHIER"},
        {"X-Trace", "t1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    EXPECT_TRUE(finish(apiCall(c.send())));
    ASSERT_EQ(server.requests().size(), 1U);
    const auto& seen = server.requests().front();
    for (const auto& [name, value] : c.expected) {
      SCOPED_TRACE(name);
      if (value) {
        EXPECT_EQ(seen.header(name).toStdString(), *value);
      } else {
        EXPECT_FALSE(seen.hasHeader(name));
      }
    }
  }
  const auto& last = server.requests().front();
  EXPECT_EQ(last.body.toStdString(), R"({"a":1})");
  EXPECT_EQ(last.path, api("/orders"));
  EXPECT_EQ(server.unmatchedCount(), 0U);
}

TEST_F(ApiClientTest, GivesEveryMutationWithoutAKeyAFreshUuid) {
  server.routePrefix("POST", api("/")).answer(PosAnswer::jsonText(201, "null"));
  std::set<std::string> keys;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(finish(
        apiCall(client->mutate("POST", "/payments", jsonOf(R"({"n":)" + std::to_string(i) + "}")),
                Accepts::okOrCreated)));
  }
  for (const auto& r : server.requests()) {
    const auto key = r.header("Idempotency-Key").toStdString();
    EXPECT_TRUE(test_support::isUuidV4(key)) << key;
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 3U);
  EXPECT_EQ(server.requests().front().json(), jsonOf(R"({"n":0})"));
}

TEST_F(ApiClientTest, EncodesQueryParametersAndJoinsThePathToTheBase) {
  server.route("GET", api("/customers")).answer(PosAnswer::jsonText(200, R"({"ok":true})"));
  EXPECT_TRUE(finish(apiCall<nlohmann::json>(
      client->get("/customers", {{"q", "a b&c=d"}, {"date", "2025-03-05"}}), bodyOf)));
  ASSERT_EQ(server.requests().size(), 1U);
  EXPECT_EQ(server.requests()[0].queryValue(u"q").toStdString(), "a b&c=d");
  EXPECT_EQ(server.requests()[0].queryValue(u"date").toStdString(), "2025-03-05");
}

// The result convention: the caller's accepted statuses give the value, other
// answers the mapped failure, and a body the reader refuses an UnknownFailure.
TEST_F(ApiClientTest, MapsEveryOutcomeToAValueOrAFailure) {
  server.route("GET", api("/ok")).answer(PosAnswer::jsonText(200, R"({"id":"s1"})"));
  server.route("GET", api("/list")).answer(PosAnswer::jsonText(200, "[]"));
  server.route("POST", api("/made")).answer(PosAnswer::jsonText(201, R"({"id":"o1"})"));
  server.route("GET", api("/gone"))
      .answer(PosAnswer::jsonText(404, R"({"detail":"Order not found","code":"not_found"})"));
  const auto created = [&](Accepts accepts) {
    return finish(apiCall<nlohmann::json>(client->mutate("POST", "/made"), bodyOf, accepts));
  };

  EXPECT_EQ(fetch("/ok").value().at("id"), "s1");
  EXPECT_EQ(created(Accepts::okOrCreated).value().at("id"), "o1");
  const auto refused = created(Accepts::ok);
  ASSERT_NE(refused.failureAs<ApiFailure>(), nullptr);
  EXPECT_EQ(refused.failureAs<ApiFailure>()->statusCode(), 201);
  EXPECT_EQ(fetch("/gone").failure().toString(), "ApiFailure(Order not found)");
  EXPECT_EQ(fetch("/gone").failureAs<ApiFailure>()->code(), "not_found");
  const auto unreadable = fetch("/list");
  ASSERT_NE(unreadable.failureAs<UnknownFailure>(), nullptr);
  EXPECT_EQ(unreadable.failure().message(), "expected an object");
}

// Each reaches the caller as a NetworkFailure and is logged once, by the
// error step, with what the answer said.
TEST_F(ApiClientTest, TurnsTransportErrorsIntoNetworkFailuresLoggedOnce) {
  server.route("GET", api("/down")).answer(PosAnswer::jsonText(503, R"({"detail":"maintenance"})"));
  server.route("GET", api("/closed")).answer(PosAnswer::failing(Fault::closeWithoutAnswer));
  server.route("GET", api("/cut"))
      .answer(PosAnswer::bytes(200, QByteArray(4000, 'x')).withFault(Fault::closeMidBody));
  server.route("GET", api("/reset")).answer(PosAnswer::failing(Fault::reset));
  const struct {
    const char* path;
    const char* logged;
  } cases[] = {
      {"/down", R"(✗ GET /down: 503 | {"detail":"maintenance"})"},
      {"/closed", "✗ GET /closed: "},
      {"/cut", "✗ GET /cut: "},
      {"/reset", "✗ GET /reset: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    core::ScopedLogCapture caseLogs;
    const auto result = fetch(c.path);
    ASSERT_NE(result.failureAs<NetworkFailure>(), nullptr) << result.failure().toString();
    EXPECT_NE(result.failure().cause(), nullptr);
    EXPECT_EQ(caseLogs.count(core::LogLevel::warning, kApi), 1U);
    EXPECT_EQ(caseLogs.count(core::LogLevel::warning, kApi, c.logged), 1U);
  }

  server.stop();
  const auto refused = fetch("/anything");
  ASSERT_NE(refused.failureAs<NetworkFailure>(), nullptr);
  EXPECT_EQ(refused.failure().toString(), "NetworkFailure(Connection refused)");
  EXPECT_EQ(logs.count(core::LogLevel::warning, kApi, "✗ GET /anything: Connection refused"), 1U);
}

struct TimeOutCase {
  const char* name;
  std::chrono::seconds limit;
  const char* message;
};

// Each phase in a fresh client and double: a connection the client gave up
// must not meet the next case.
class ApiTimeOutTest : public ApiClientTest, public ::testing::WithParamInterface<TimeOutCase> {
 protected:
  QCoro::Task<ApiResponse> send(const std::string& phase) {
    if (phase == "connect") {
      server.pauseAccepting();
      return client->get("/never");
    }
    if (phase == "send") {
      server.route("POST", api("/upload")).answer(PosAnswer::failing(Fault::stallBeforeBody));
      // More than the socket buffers take while the double reads nothing.
      return client->mutate("POST", "/upload",
                            RequestBody::jsonText("\"" + std::string(12 << 20, 'x') + "\""));
    }
    server.route("GET", api("/slow"))
        .answer(PosAnswer::jsonText(200, R"({"id":"s1"})").withFault(Fault::stallAfterHead));
    return client->get("/slow");
  }
};

TEST_P(ApiTimeOutTest, FiresOnVirtualTimeAsANetworkFailureLoggedOnce) {
  const auto& c = GetParam();
  std::optional<Result<Unit>> outcome;
  auto running = keep(apiCall(send(c.name)), &outcome);
  if (std::string(c.name) != "connect") {
    ASSERT_TRUE(server.waitForRequests(1));
  }
  settle();
  timers->advance(c.limit - 1s);
  settle();
  EXPECT_FALSE(outcome.has_value()) << "fired before its time";
  // A body still on its way restarts the send time-out; it fires once the
  // upload has stalled.
  for (int i = 0; i < 10 && !outcome; ++i) {
    timers->advance(i == 0 ? 1s : c.limit);
    test_support::waitUntil([&] { return outcome.has_value(); }, 500ms);
  }
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->failure().toString(), c.message);
  EXPECT_NE(outcome->failureAs<NetworkFailure>(), nullptr);
  EXPECT_EQ(logs.count(core::LogLevel::warning, kApi), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ApiTimeOutTest,
    ::testing::Values(
        TimeOutCase{"connect", 10s, "NetworkFailure(time-out while connecting (10000 ms))"},
        TimeOutCase{"send", 15s, "NetworkFailure(time-out while sending the request (15000 ms))"},
        TimeOutCase{"receive", 30s,
                    "NetworkFailure(time-out while receiving the answer (30000 ms))"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, LogsTheExchangeButNeverARequestBodyOrHeader) {
  const auto previous = core::rootLogLevel();
  core::setRootLogLevel(core::LogLevel::fine);
  server.route("POST", api("/auth/pin")).answer(PosAnswer::jsonText(200, "null"));
  const std::string longBody(1000, 'e');
  server.route("GET", api("/broken"))
      .answer(PosAnswer::bytes(500, QByteArray::fromStdString("\n  " + longBody + "\r\n")));
  EXPECT_TRUE(finish(apiCall(client->mutate("POST", "/auth/pin", jsonOf(R"({"pin":"4711"})")))));
  EXPECT_TRUE(fetch("/broken").failureAs<NetworkFailure>());
  core::setRootLogLevel(previous);

  std::vector<std::string> lines;
  for (const auto& r : logs.records()) {
    if (r.loggerName == kApi) lines.push_back(r.message);
  }
  const std::vector<std::string> expected = {
      "→ POST /auth/pin",
      "← 200 /auth/pin",
      "→ GET /broken",
      "✗ GET /broken: 500 | " + longBody.substr(0, 300) + "…",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ApiClientTest, SignalsAClosedShiftOnceAndMapsIt) {
  server.route("POST", api("/closed"))
      .answer(PosAnswer::jsonText(
          409, R"({"title":"Shift closed","extensions":{"code":"shift_closed"}})"));
  server.route("POST", api("/frozen"))
      .answer(PosAnswer::jsonText(409, R"({"code":"order_frozen"})"));
  int closedEvents = 0;
  auto subscription = client->shiftClosedSignals().listen([&](const Unit&) { ++closedEvents; });

  const auto closed = finish(apiCall(client->mutate("POST", "/closed")));
  EXPECT_EQ(closedEvents, 1);
  ASSERT_NE(closed.failureAs<ConflictFailure>(), nullptr);
  EXPECT_EQ(closed.failureAs<ConflictFailure>()->code(), "shift_closed");
  EXPECT_EQ(closed.failure().message(), "Shift closed");

  EXPECT_TRUE(finish(apiCall(client->mutate("POST", "/frozen"))).isFailure());
  EXPECT_EQ(closedEvents, 1);
}

TEST_F(ApiClientTest, DecodesLargeBodiesAndKeepsBodiesThatAreNotJson) {
  const Json big = productsList(20000);
  server.route("GET", api("/products")).answer(PosAnswer::json(200, big));
  server.route("GET", api("/text")).answer(PosAnswer::bytes(200, "plain words", "text/plain"));

  const auto products = finish(apiCall<nlohmann::json>(
      client->get("/products"), [](const ApiResponse& r) { return r.data(); }));
  ASSERT_TRUE(products);
  ASSERT_EQ(products.value().size(), 20000U);
  EXPECT_EQ(products.value().at(19999).at("price"), 19999 * 1.5);

  const auto text = finish(apiCall<std::string>(client->get("/text"), [](const ApiResponse& r) {
    return r.data().is_null() ? r.body() : std::string("decoded");
  }));
  EXPECT_EQ(text.value(), "plain words");
}

TEST_F(ApiClientTest, FinishesARequestWhoseClientWasDropped) {
  server.route("GET", api("/late")).answer(PosAnswer::jsonText(200, R"({"id":"late"})").after(5s));
  int ended = 0;
  auto subscription =
      client->shiftClosedSignals().listen(StreamHandlers<Unit>{{}, {}, [&] { ++ended; }});
  std::optional<Result<nlohmann::json>> outcome;
  auto running = keep(apiCall<nlohmann::json>(client->get("/late"), bodyOf), &outcome);
  ASSERT_TRUE(server.waitForRequests(1));
  client.reset();
  EXPECT_EQ(ended, 1);
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(outcome->value().at("id"), "late");
}

}  // namespace
}  // namespace cashier
