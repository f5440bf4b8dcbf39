#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <QByteArray>
#include <QCoro/QCoroTask>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/network_transport.h"
#include "cashier/core/network/tests/api_client_test_parts.h"
#include "core/utils/logger.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using Fault = PosAnswer::Fault;

namespace cashier {
namespace {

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
  // The client is in the phase the double holds it in before time moves:
  // the connect limit starts again once the socket begins to connect.
  if (std::string(c.name) == "connect") {
    ASSERT_TRUE(
        test_support::waitUntil([] { return NetworkTransport::_exchangesConnecting() == 1; }));
  } else {
    ASSERT_TRUE(server.waitForRequests(1));
  }
  ASSERT_TRUE(test_support::waitUntil([&] { return timers->hasTimerDueIn(c.limit); }));
  timers->advance(c.limit - 1s);
  test_support::runPostedEvents();
  EXPECT_FALSE(outcome.has_value()) << "fired before its time";
  // Whatever is still on its way, the limit runs from the start of its phase.
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil([&] { return outcome.has_value(); }));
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

}  // namespace
}  // namespace cashier
