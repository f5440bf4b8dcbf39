// What makes the shift watchdog look again, through the server double's
// WebSocket and answers on virtual time: the link coming back, the 30 s
// timer, shift-closed answers, session and tenant events, and a new API
// client after the branch moved.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/shifts/tests/shift_fixture.h"
#include "cashier/features/shifts/tests/shift_watchdog_fixture.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Notice = ShiftWatchdogNotice;

// Both shifts belong to u1 at till-1, so s2 can stand for the shift that takes over from s1 on the
// same till.
const core::Shift kCurrent = session("s1", "u1", "till-1", 0);
const core::Shift kSuccessor = session("s2", "u1", "till-1", 30);

// Helpers shared by the trigger tests. The tests compare the watchdog's generation before and
// after a trigger, so a run too many fails them just as a missing one does.
class WatchdogTriggersTest : public WatchdogTest {
 protected:
  // Signed in with the current shift, which the server lists as open.
  void startSignedIn() {
    serve({.sessions = {kCurrent}});
    start();
    signIn("u1", kCurrent);
  }

  // Exactly `runs` more runs than `from` have started, once they all have.
  void expectRuns(int64_t from, int64_t runs) {
    // The wait only proves that enough runs started. settle() then gives a surplus run the time to
    // show, and the equality catches it: from 1 with 2 runs expected, 4 fails as well as 2.
    EXPECT_TRUE(waitForGeneration(from + runs));
    settle();
    EXPECT_EQ(watchdog().generation(), from + runs);
  }

  // A request of the API client `api` answered 409 "shift_closed".
  void shiftClosedAnswer(const std::shared_ptr<ApiClient>& api) {
    // Sets the answer again on each call, so a test can ask for as many 409s as it likes, with the
    // old client or the new one.
    server.route("POST", api_path("/orders/o1/fire"))
        .answer(PosAnswer::jsonText(409, R"({"code":"shift_closed"})"));
    finish(api->mutate("POST", "/orders/o1/fire"));
  }

  // The parameter `api` of shiftClosedAnswer hides the function of the same name; this helper
  // reaches it by its qualified name.
  static QString api_path(const char* path) { return cashier::api(path); }
};

TEST_F(WatchdogTriggersTest, OnlyALinkThatComesBackStartsARunNotTheFirstStatusSeen) {
  startSignedIn();
  connectSocket();  // the first status seen is connected
  // Read after the first connection and before the drop. The check for 0 further down then shows
  // that connecting started nothing, and expectRuns that the return took it from 0 to 1.
  const int64_t before = watchdog().generation();
  dropSocket();
  restoreSocket();
  expectRuns(before, 1);
  EXPECT_EQ(before, 0) << "the first connection started none";

  // Refused attempts in between: still one run when it is back. (A link
  // that held 10 s retries after 2 s again.)
  timers->advance(11s);
  dropSocket();
  server.refuseUpgrades(503);
  // Counted before time moves, so that waiting for one more connection means the refused retry and
  // not an earlier one.
  const std::size_t attempts = server.wsConnections().size();
  timers->advance(2s);
  ASSERT_TRUE(server.waitForWsConnections(attempts + 1));
  ASSERT_EQ(server.wsConnections().back().refusedWith, 503);
  // The server knows of its refusal before the client does. Waiting for the client's own error
  // makes sure that it has gone through the failed state before upgrades are accepted again.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return container->read(wsClientProvider)->state().error.has_value(); }));
  server.refuseUpgrades(0);
  restoreSocket();
  // One run is left from the first half, so the total must be 2. A run for the refused attempt as
  // well would make it 3.
  expectRuns(1, 1);
}

TEST_F(WatchdogTriggersTest, ALinkAlreadyConnectedWhenTheTriggersAreWiredStartsNoRun) {
  serve({.sessions = {kCurrent}});
  // With false as the second argument the triggers stay unwired until wire() is called, which lets
  // the link connect first.
  start(std::nullopt, false);
  signIn("u1", kCurrent);
  // Someone else follows the link first, so it holds its state when wired.
  ProviderSubscription banner = container->listen(wsConnectionStateProvider, [](const auto&) {});
  connectSocket();
  wire();
  dropSocket();
  restoreSocket();
  // Only the return after the drop counts. Taking the held connected state for a return would give
  // 2 runs.
  expectRuns(0, 1);
}

// Ticks fall at 30 s and 60 s of virtual time, taking the generation from 0 to 1 and then to 2.
TEST_F(WatchdogTriggersTest, TheTimerStartsARunEveryThirtySeconds) {
  startSignedIn();
  connectSocket();
  timers->advance(29s);
  settle();
  timers->advance(1s);
  expectRuns(0, 1);
  timers->advance(30s);
  expectRuns(1, 1);
}

TEST_F(WatchdogTriggersTest, EachShiftClosedAnswerStartsARun) {
  startSignedIn();
  const auto api = container->read(apiClientProvider);
  shiftClosedAnswer(api);
  expectRuns(0, 1);
  shiftClosedAnswer(api);
  shiftClosedAnswer(api);
  // Two answers in a row are not merged into one run: the generation goes from 1 to 3.
  expectRuns(1, 2);
}

// Each case pushes one event to a till signed in with s1, then checks the shift and the notice. An
// event that concerns the shift starts a run, and the server's list decides. With the server
// answering 503, a deletion of the current shift still closes it, while an opening changes
// nothing.
TEST_F(WatchdogTriggersTest, SessionEventsAboutTheShiftRunAndAreDecidedByTheServer) {
  const std::string deleted = R"({"sessionId":"s1","session":)" + sessionText(kCurrent) + "}";
  struct Case {
    const char* name;
    const char* type;
    std::string payload;
    bool serverAnswers;  // else 503
    // Runs that the event itself starts. With 0, the test lets a timer tick make the single run
    // instead.
    int runs;
    // The id of the shift held at the end, with " closed" added when its status is closed.
    const char* shiftAfter;
    std::optional<Notice> notice;
  };
  const Case cases[] = {
      {"deleted, the server still lists it", "session.deleted", deleted, true, 1, "s1",
       std::nullopt},
      {"deleted while the server is away", "session.deleted", deleted, false, 1, "s1 closed",
       Notice::shiftClosed},
      {"another opened here, the server lists only it", "session.opened",
       R"({"session":)" + sessionText(kSuccessor) + "}", true, 1, "s2", Notice::shiftResumed},
      {"another opened here while the server is away", "session.opened",
       R"({"session":)" + sessionText(kSuccessor) + "}", false, 1, "s1", std::nullopt},
      {"another shift deleted", "session.deleted", R"({"sessionId":"s9"})", true, 0, "s1",
       std::nullopt},
      {"closed, the shell's to apply", "session.closed",
       R"({"session":)" + sessionText(closedSession(kCurrent)) + "}", true, 0, "s1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startSignedIn();
    connectSocket();
    if (c.serverAnswers) {
      // The std::string makes this a comparison of text; two const char* would compare as
      // pointers.
      serve({.sessions = {c.type == std::string("session.opened") ? kSuccessor : kCurrent}});
    } else {
      server.route("GET", api("/sessions/active"))
          .answer(PosAnswer::jsonText(503, R"({"detail":"busy"})"));
    }
    const auto skipped = [&] {
      return log.count(core::LogLevel::fine, "cashier.shift_watchdog",
                       "shift re-validation skipped (unknown): ");
    };
    // Taken before the push, so that only a skip logged from here on counts.
    const std::size_t skippedBefore = skipped();
    push(c.type, c.payload);
    if (c.runs == 0) {
      // A tick after it is the only run.
      timers->advance(30s);
      serve({.sessions = {kCurrent}});
    }
    // The generation ends at 1 in all cases, through the event or through the tick. An event that
    // should start nothing but did would make it 2 with the tick.
    EXPECT_TRUE(waitForGeneration(1));
    EXPECT_TRUE(test_support::waitUntil([&] { return snapshotsAsked() == 1; }));
    // The generation tells that a run started, not that it finished. So the test waits for its
    // visible result: the notice, or the log line of a run that could not decide.
    if (c.notice) {
      EXPECT_TRUE(test_support::waitUntil([&] { return notice() == c.notice; }));
    } else if (!c.serverAnswers) {
      EXPECT_TRUE(test_support::waitUntil([&] { return skipped() == skippedBefore + 1; }));
    }
    settle();
    EXPECT_EQ(watchdog().generation(), 1);
    const auto now = shift();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->id + (now->status == core::ShiftStatus::closed ? " closed" : ""), c.shiftAfter);
    EXPECT_EQ(notice(), c.notice);
    // The next case needs a generation that begins at 0 again, since the checks above compare with
    // 1.
    restart();
  }
}

// A reset event gives a notice and signs the user out even when its payload is missing or
// unusable. Only a usable time is stored, and only a usable branch id moves the till; otherwise
// the branch stays b-1.
TEST_F(WatchdogTriggersTest, TenantResetEventsAreReadLenientlyAndOnlyAfterWiring) {
  struct Case {
    const char* name;
    std::string payload;
    std::optional<Notice> notice;
    std::optional<core::DateTime> resetAfter;
    std::optional<std::string> branchAfter;
  };
  // 11:35 at +05:00 is 06:35 UTC, the same instant as resetTime(5), so the offset must be applied
  // and not dropped. In the raw strings \r\n are JSON escapes, which become a real line break once
  // parsed.
  const Case cases[] = {
      {"a time", R"({"dataResetAt":")" + resetText(5) + R"("})", Notice::dataReset, resetTime(5),
       std::nullopt},
      {"a time with an offset", R"({"dataResetAt":"2025-05-01T11:35:00+05:00"})", Notice::dataReset,
       resetTime(5), std::nullopt},
      {"a time that is no text", R"({"dataResetAt":1714545000000})", Notice::dataReset,
       std::nullopt, std::nullopt},
      {"a time that does not parse", R"({"dataResetAt":"soon"})", Notice::dataReset, std::nullopt,
       std::nullopt},
      {"no payload", "", Notice::dataReset, std::nullopt, std::nullopt},
      {"a branch", R"({"branchId":"b-2"})", Notice::branchChanged, std::nullopt, "b-2"},
      {"a branch that is no text", R"({"branchId":2})", Notice::dataReset, std::nullopt,
       std::nullopt},
      {"a branch with a line break", R"({"branchId":"A\r\nX-Evil: 1"})", Notice::dataReset,
       std::nullopt, std::nullopt},
      {"a branch of 300 characters", R"({"branchId":")" + std::string(300, 'b') + R"("})",
       Notice::dataReset, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    serve({.sessions = {kCurrent}});
    start(std::nullopt, false);
    signIn("u1", kCurrent);
    // Followed before the triggers are wired, so the topic holds the event.
    ProviderSubscription earlier = container->listen(wsTenantEventsProvider, [](const auto&) {});
    connectSocket();
    push("tenant.dataReset", R"({"branchId":"b-early"})");
    // The early event must have arrived before wire() is called. Without this wait it could come
    // in afterwards and count as a new one.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container->read(wsTenantEventsProvider).hasValue(); }));
    wire();
    settle();
    EXPECT_EQ(watchdog().generation(), 0) << "an event from before the wiring";
    push("tenant.dataReset", c.payload);
    ASSERT_TRUE(test_support::waitUntil([&] { return notice().has_value(); }));
    EXPECT_EQ(notice(), c.notice);
    EXPECT_EQ(user(), std::nullopt);
    EXPECT_EQ(storedReset(), c.resetAfter);
    EXPECT_EQ(storedBranch(), c.branchAfter);
    if (!c.branchAfter) {
      EXPECT_EQ(connection()->branchId, "b-1");
    } else {
      EXPECT_TRUE(test_support::waitUntil([&] { return connection()->branchId == c.branchAfter; }));
    }
    // Whatever the event named, no request of the till carries more than an id.
    shiftClosedAnswer(container->read(apiClientProvider));
    // Goes through the requests sent so far, the one just made included, so a bad branch id would
    // show in a header even if the stored value looked right.
    for (const auto& request : server.requests()) {
      EXPECT_FALSE(request.hasHeader("X-Evil"));
      EXPECT_LE(request.header("X-Branch-Id").size(), 128);
      EXPECT_FALSE(request.header("X-Branch-Id").contains('\r'));
    }
    earlier.close();
    restart();
  }
}

// The tick finds the server on b-2, which moves the connection and replaces the API client. From
// then on each trigger must count once, from the new client and link only.
TEST_F(WatchdogTriggersTest, ANewApiClientAfterTheBranchMovedMakesEveryTriggerAnew) {
  startSignedIn();
  connectSocket();
  // Kept so that a late answer to the replaced client can be tried below.
  const auto oldClient = container->read(apiClientProvider);
  serve({.sessions = {kCurrent}, .branchId = "b-2"});
  timers->advance(30s);
  ASSERT_TRUE(test_support::waitUntil([&] { return notice() == Notice::branchChanged; }));
  ASSERT_TRUE(test_support::waitUntil([&] { return connection()->branchId == "b-2"; }));
  const auto newClient = container->read(apiClientProvider);
  ASSERT_NE(newClient, oldClient);
  serve({.sessions = {}});

  // The new link's first status starts nothing; only the timer's tick does,
  // and only once: the old timer went with the old triggers.
  connectSocket();
  const int64_t before = watchdog().generation();
  timers->advance(30s);
  expectRuns(before, 1);
  // The run must also ask in the name of the new branch, not just start.
  EXPECT_EQ(server.requests("GET", api("/sessions/active")).back().header("X-Branch-Id"), "b-2");

  shiftClosedAnswer(oldClient);
  shiftClosedAnswer(newClient);
  // Two 409s but one run: the old client's answer no longer has a listener. If both counted, the
  // generation would be before + 3 and not before + 2.
  expectRuns(before + 1, 1);

  push("tenant.dataReset");
  // One event, one run. A subscription left over from the old triggers would add a second.
  expectRuns(before + 2, 1);
}

TEST_F(WatchdogTriggersTest, ADayOfEveryTriggerKeepsOneTimerAndOneSubscriptionEach) {
  startSignedIn();
  // A reset time is already remembered, so the older one pushed each hour, resetText(-60), is no
  // news and starts nothing.
  remember(std::nullopt, resetTime());
  connectSocket();
  const auto client = container->read(apiClientProvider);
  const auto answered = [&] {
    return log.count(core::LogLevel::fine, "cashier.api", "← 200 /sessions/active");
  };
  std::optional<std::size_t> timersAtHour;
  for (int hour = 0; hour < 24; ++hour) {
    SCOPED_TRACE(hour);
    // 120 ticks of 30 s make an hour, so the day has 2880 ticks besides the events.
    for (int tick = 0; tick < 120; ++tick) {
      const std::size_t before = answered();
      // The link's return each hour came 2 s after a tick.
      timers->advance(hour > 0 && tick == 0 ? 28s : 30s);
      // Each tick's answer is awaited before time moves on, so that runs do not overlap and each
      // can be counted.
      ASSERT_TRUE(test_support::waitUntil([&] { return answered() > before; }));
    }
    const int64_t before = watchdog().generation();
    push("session.deleted", R"({"sessionId":"s1"})");
    push("tenant.dataReset", R"({"dataResetAt":")" + resetText(-60) + R"("})");
    shiftClosedAnswer(client);
    dropSocket();
    restoreSocket();
    // The deletion and the 409 each start a run, and so does the link coming
    // back; the old reset is ignored.
    expectRuns(before, 3);
    // Answers and runs are compared as totals. In the first hour 120 ticks and 3 triggers must
    // give 123 of both, so no run goes unanswered or asks twice.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return answered() == static_cast<std::size_t>(before + 3); }));
    settle();
    // The first hour sets the number of active timers. If a reconnection left a timer behind, a
    // later hour would show more.
    if (!timersAtHour) timersAtHour = timers->activeCount();
    EXPECT_EQ(timers->activeCount(), *timersAtHour);
  }
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.ws", "missed pong"), 0U);
  EXPECT_EQ(shift()->id, "s1");
  EXPECT_EQ(shift()->status, core::ShiftStatus::open);
  EXPECT_TRUE(user().has_value());
}

}  // namespace
}  // namespace cashier
