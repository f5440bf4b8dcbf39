// The health check against the POS-server double, on virtual time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/network_transport.h"
#include "cashier/core/network/reachability.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using Fault = PosAnswer::Fault;

namespace cashier {
namespace {

// The server double and the code under test take the same timer factory, so advancing it moves the
// server's delays and the client's time-outs together.
class ReachabilityTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, which therefore has to be called by hand. If the
    // server then fails to start, the fatal assertion keeps the test body from running.
    test_support::FineLogs::SetUp();
    ASSERT_TRUE(server.start());
  }

  std::string base() const { return server.baseUrl().toString().toStdString(); }

  HealthInfo ping(const std::string& baseUrl) {
    auto answer = test_support::startTask(reachability.ping(baseUrl));
    EXPECT_TRUE(test_support::waitUntil([&] { return answer->done; }, 10s));
    return answer->value.value_or(HealthInfo{true, "the ping never ended"});
  }

  test_support::FakeClock clock;
  // Declared before `server`, which gets a raw pointer to it; members are destroyed in reverse
  // order, so the factory is still there when the double goes.
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  Reachability reachability{timers};
};

TEST_F(ReachabilityTest, ReadsTheAnswerOfTheHealthRoute) {
  struct Case {
    const char* name;
    PosAnswer answer;
    HealthInfo health;
  };
  const std::vector<Case> cases{
      {"an object",
       PosAnswer::json(200, {{"deviceId", "srv-1"}, {"version", "2.4"}}),
       {true, "srv-1"}},
      {"a numeric device id", PosAnswer::json(200, {{"deviceId", 5}}), {true, "5"}},
      {"a list", PosAnswer::json(200, nlohmann::ordered_json::array()), {true, std::nullopt}},
      {"no device id", PosAnswer::json(200, {{"deviceId", nullptr}}), {true, std::nullopt}},
      {"not JSON", PosAnswer::bytes(200, "up"), {true, std::nullopt}},
      {"not found", PosAnswer::json(404, {{"deviceId", "srv-1"}}), HealthInfo::unreachable()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous row's route so that its answer cannot serve this one.
    server.clearRoutes();
    server.route("GET", u"/health").answer(c.answer);
    EXPECT_EQ(ping(base()), c.health);
  }
  // This includes the 404 row: it is reported as unreachable, yet leaves no log line, unlike the
  // 503 of a later test.
  EXPECT_EQ(log.records().size(), 0U) << "every answer below 500 is an answer";
}

TEST_F(ReachabilityTest, DropsTrailingSlashesBeforeTheHealthPath) {
  server.route("GET", u"/health").answer(PosAnswer::json(200, {{"deviceId", "srv-1"}}));
  EXPECT_EQ(ping(base() + "///"), (HealthInfo{true, "srv-1"}));
  // Fatal, because front() on an empty list is undefined.
  ASSERT_EQ(server.requests().size(), 1U);
  EXPECT_EQ(server.requests().front().target, QByteArray("/health"));
}

TEST_F(ReachabilityTest, ServerErrorsAndRefusalsAreUnreachableWithAFineLine) {
  server.route("GET", u"/health").answer(PosAnswer::json(503, {{"deviceId", "srv-1"}}));
  EXPECT_EQ(ping(base()), HealthInfo::unreachable());
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reachability",
                      "Reachability " + base() + " failed: status 503"),
            1U);
  server.stop();
  EXPECT_EQ(ping(base()), HealthInfo::unreachable());
  // The shorter text matches the status 503 line as well, so the count of two is that line plus
  // the one for the refused connection.
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reachability",
                      "Reachability " + base() + " failed: "),
            2U);
}

TEST_F(ReachabilityTest, AServerThatNeverFinishesIsUnreachableAtItsReceiveLimit) {
  // The head comes at 2 s; the receive limit runs from the request all the same.
  server.route("GET", u"/health")
      .answer(
          PosAnswer::json(200, {{"deviceId", "srv-1"}}).after(2s).withFault(Fault::stallAfterHead));
  auto answer = test_support::startTask(reachability.ping(base()));
  // The request must have arrived and the receive timer must be running before time moves; a timer
  // started after the first advance would fall due later than the 4000 ms checked here.
  ASSERT_TRUE(server.waitForRequests(1));
  // Virtual time moves once the client waits for the answer; the head that
  // comes meanwhile does not restart that wait.
  const auto receiving = [&] { return timers->hasTimerDueIn(Reachability::kTimeouts.receive); };
  ASSERT_TRUE(test_support::waitUntil(receiving));
  timers->advance(2s);
  // Lets the head that is due at 2 s reach the client before the clock moves again.
  ASSERT_TRUE(test_support::waitUntilQuiet());
  // 2000 + 1999 = 3999 ms, one short of the limit. The next millisecond ends the ping; had the
  // head restarted the wait, it would have lasted until 6000 ms.
  timers->advance(1999ms);
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_FALSE(answer->done);
  timers->advance(1ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
  EXPECT_EQ(answer->value, HealthInfo::unreachable());
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reachability",
                      "Reachability " + base() +
                          " failed: time-out while receiving the answer (4000 ms)"),
            1U);
  timers->advance(10s);  // the abandoned exchange meets its own time-out
  EXPECT_TRUE(           // and ends before the test does
      test_support::waitUntil([] { return NetworkTransport::_openExchanges() == 0; }));
}

// Any host the till checks (saved, discovered or typed) may answer this.
TEST_F(ReachabilityTest, BadAnswersEndWithinTheLimitAndNoneEndsTheTill) {
  // A null `logged` means that the row's log is not checked.
  struct Case {
    const char* name;
    PosAnswer answer;
    HealthInfo health;
    const char* logged;
  };
  // The brackets balance, so the text is valid JSON and is turned down for its depth, not its
  // syntax. Code that recursed once per level could run out of stack here.
  const QByteArray deepId =
      R"({"deviceId":)" + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}";
  // 50 << 20 is 52428800 bytes, well over the limit of 33554432 (32 << 20). For the body cut short
  // just the start of the log line is compared, without the reason.
  const std::vector<Case> cases{
      {"a device id nested a hundred thousand levels deep", PosAnswer::bytes(200, deepId),
       HealthInfo::unreachable(), "failed: the answer is nested deeper than 64 levels"},
      {"cut short", PosAnswer::bytes(200, QByteArray(4000, 'x')).withFault(Fault::closeMidBody),
       HealthInfo::unreachable(), "failed: "},
      {"a device id of a list",
       PosAnswer::jsonText(200, R"({"deviceId":["srv-1"]})"),
       {true, R"(["srv-1"])"},
       nullptr},
      {"not UTF-8",
       PosAnswer::bytes(200, "{\"deviceId\":\"\xff\"}"),
       {true, std::nullopt},
       nullptr},
      {"50 MB", PosAnswer::bytes(200, QByteArray(50 << 20, ' ')), HealthInfo::unreachable(),
       "failed: the answer is larger than 33554432 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.route("GET", u"/health").answer(c.answer);
    // A capture per row keeps the count of one meaningful: all rows share the same base URL, and
    // the bare "failed: " text would also match lines of other rows.
    core::ScopedLogCapture caseLog;
    EXPECT_EQ(ping(base()), c.health);
    if (c.logged != nullptr) {
      EXPECT_EQ(caseLog.count(core::LogLevel::fine, "cashier.reachability",
                              "Reachability " + base() + " " + c.logged),
                1U);
    }
  }
}

}  // namespace
}  // namespace cashier
