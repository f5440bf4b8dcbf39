/*
 * Checks what the client makes of the answers of a server double: the log lines, the closed-shift
 * signal, the decoding of bodies, and a request that outlives its client. Each test sets up
 * routes, runs a call through apiCall and then looks at the Result, the captured logs or the
 * signal stream.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoro/QCoroTask>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/tests/api_client_test_parts.h"
#include "cashier/core/network/tests/api_json.h"
#include "core/utils/logger.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using Json = nlohmann::ordered_json;

namespace cashier {
namespace {

TEST_F(ApiClientTest, LogsTheExchangeButNeverARequestBodyOrHeader) {
  // The root level is shared by the whole process, so it is kept here and put back before the
  // lines are compared.
  const auto previous = core::rootLogLevel();
  core::setRootLogLevel(core::LogLevel::fine);
  server.route("POST", api("/auth/pin")).answer(PosAnswer::jsonText(200, "null"));
  // White space surrounds the 1000 letters, and the expected line starts with 300 of them.
  // Trimming must therefore come before the cut: cutting first would spend three of the 300
  // characters on the line break and spaces.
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
  // The whole list is compared, so an added line, or the PIN turning up in one of these, fails the
  // test.
  const std::vector<std::string> expected = {
      "→ POST /auth/pin",
      "← 200 /auth/pin",
      "→ GET /broken",
      "✗ GET /broken: 500 | " + longBody.substr(0, 300) + "…",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ApiClientTest, SignalsAClosedShiftOnceAndMapsIt) {
  // Both answers are a 409 and differ in their code, which is nested under "extensions" here and
  // at the top level in the next. Only "shift_closed" may raise the signal.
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
  // The last element is read, so a list cut short would show; 19999 * 1.5 is 29998.5, which a
  // double holds exactly.
  EXPECT_EQ(products.value().at(19999).at("price"), 19999 * 1.5);

  // For a body that is not JSON, data() has to be null while body() keeps the text; "decoded"
  // would come back otherwise.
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
  // The request has to be at the server before the client goes, or the test would not cover one
  // already under way.
  ASSERT_TRUE(server.waitForRequests(1));
  client.reset();
  // Dropping the client closes its signal stream at once, while the answer is still 5 s of virtual
  // time away.
  EXPECT_EQ(ended, 1);
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(outcome->value().at("id"), "late");
}

}  // namespace
}  // namespace cashier
