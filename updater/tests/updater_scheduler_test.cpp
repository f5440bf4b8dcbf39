// The update check's schedule and phases, on virtual time.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "updater/updater_scheduler.h"

using namespace std::chrono_literals;

namespace updater {
namespace {

// What one run of the check does: reports progress, waits, then answers.
struct Outcome {
  // Reported in order before the wait, so progress is visible while the check still runs.
  std::vector<int> progress{};
  // Ten virtual seconds by default, which is why most tests advance the clock by 10s to let a
  // check finish.
  std::chrono::seconds takes = 10s;
  std::optional<QString> version{};
  // Null means no failure. A set text wins over version, because check() throws before it reaches
  // its return.
  const char* failure = nullptr;
};

// Runs a scheduler against a scripted check and records each state it publishes. Members are
// destroyed in reverse order, so the subscription goes before the vector its handler writes to,
// and the scheduler goes before the script, counter and timers that its callback and checks use.
// Keep that order when adding members.
class UpdaterSchedulerTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    test_support::FineLogs::SetUp();
    // Listening starts before a test can start the scheduler, so the first checking state is
    // recorded too.
    subscription = scheduler.states().listen([this](const UpdaterState& s) { seen.push_back(s); });
  }

  // Takes the next outcome from the front of the script. An empty script is no error: the default
  // Outcome answers "nothing newer" after 10s. The call is counted on entry, so a test can assert
  // on calls while the check is still waiting.
  QCoro::Task<std::optional<QString>> check(UpdaterScheduler::ProgressCallback onProgress) {
    ++calls;
    Outcome outcome;
    if (!script.empty()) {
      outcome = script.front();
      script.pop_front();
    }
    for (const int p : outcome.progress) onProgress(p);
    // Waits on the fake timers, so the check goes on only when a test advances the clock.
    co_await cashier::sleepFor(*timers, outcome.takes);
    if (outcome.failure) throw std::runtime_error(outcome.failure);
    co_return outcome.version;
  }

  // Keeps repeated phases, so two progress reports in one check show up as two downloading
  // entries.
  std::vector<UpdatePhase> phasesSeen() const {
    std::vector<UpdatePhase> phases;
    for (const auto& s : seen) phases.push_back(s.phase);
    return phases;
  }

  test_support::FakeClock clock;
  std::shared_ptr<cashier::FakeTimerFactory> timers =
      std::make_shared<cashier::FakeTimerFactory>(clock);
  std::deque<Outcome> script;
  int calls = 0;
  // These expectations run on every check of this scheduler: a scheduled check names no channel
  // and never permits a downgrade.
  UpdaterScheduler scheduler{[this](UpdaterScheduler::ProgressCallback onProgress,
                                    std::optional<QString> channel, bool allowDowngrade) {
                               EXPECT_EQ(channel, std::nullopt);
                               EXPECT_FALSE(allowDowngrade);
                               return check(std::move(onProgress));
                             },
                             timers};
  std::vector<UpdaterState> seen;
  cashier::StreamSubscription subscription;
};

using P = UpdatePhase;

TEST_F(UpdaterSchedulerTest, EachOutcomeOfACheckLeadsToItsPhase) {
  // The last state matters as much as the phases. A ready version shows 100 percent even if no
  // progress came, and a failure after 40 percent falls back to 0 with no version.
  struct Case {
    const char* name;
    Outcome outcome;
    std::vector<P> phases;
    UpdaterState last;
  };
  const std::vector<Case> cases{
      {"nothing newer", {}, {P::checking, P::idle}, {}},
      {"a ready version",
       {.version = QStringLiteral("1.104.0")},
       {P::checking, P::readyToApply},
       {P::readyToApply, QStringLiteral("1.104.0"), 100, std::nullopt}},
      {"progress, then ready",
       {.progress = {5, 60}, .version = QStringLiteral("1.104.0")},
       {P::checking, P::downloading, P::downloading, P::readyToApply},
       {P::readyToApply, QStringLiteral("1.104.0"), 100, std::nullopt}},
      {"progress, then nothing", {.progress = {40}}, {P::checking, P::downloading, P::idle}, {}},
      {"a failure",
       {.progress = {40}, .failure = "versions request failed: 204"},
       {P::checking, P::downloading, P::error},
       {P::error, std::nullopt, 0, QStringLiteral("versions request failed: 204")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own scheduler, because one that has reached readyToApply runs no further
    // check.
    UpdaterScheduler one(
        [&](UpdaterScheduler::ProgressCallback onProgress, std::optional<QString>, bool) {
          script = {c.outcome};
          return check(std::move(onProgress));
        },
        timers);
    std::vector<UpdaterState> states;
    auto listening = one.states().listen([&](const UpdaterState& s) { states.push_back(s); });
    // One tick without start() leaves the two-minute schedule out of it. The check has already
    // reached its wait when spawn returns, hence busy.
    cashier::spawn(one.tickOnce());
    EXPECT_TRUE(one.isBusy());
    timers->advance(10s);
    EXPECT_FALSE(one.isBusy());
    std::vector<P> phases;
    for (const auto& s : states) phases.push_back(s.phase);
    EXPECT_EQ(phases, c.phases);
    EXPECT_EQ(one.state(), c.last);
    // With progress {5, 60} the states are checking, 5 percent, 60 percent, ready, so index 2
    // holds the second report.
    if (c.outcome.progress.size() == 2) {
      EXPECT_EQ(states[2].progressPercent, 60);
    }
  }
}

TEST_F(UpdaterSchedulerTest, ChecksAtStartAndEveryTwoMinutesAndLogsAFailure) {
  script = {{.failure = "versions request failed: 204"}, {}};
  scheduler.start();
  // A second start must add neither another check nor another timer.
  scheduler.start();
  EXPECT_EQ(calls, 1) << "the first check runs at once, and only once";
  timers->advance(10s);
  EXPECT_EQ(scheduler.state().phase, P::error);
  ASSERT_EQ(log.records().size(), 1U);
  EXPECT_EQ(log.records()[0].loggerName, "updater.scheduler");
  EXPECT_EQ(log.records()[0].level, core::LogLevel::fine);
  EXPECT_EQ(log.records()[0].message, "update check failed: versions request failed: 204");

  // 10s plus 110s reaches the tick at 120s. The second check then ends at 130s.
  timers->advance(110s);
  EXPECT_EQ(calls, 2) << "a failed check is tried again at the next tick";
  timers->advance(10s);
  EXPECT_EQ(scheduler.state(), UpdaterState{});
  EXPECT_EQ(phasesSeen(), (std::vector<P>{P::checking, P::error, P::checking, P::idle}));
}

// The check lasts from 0s to 200s. The periodic tick at 120s and the manual one at 130s both fall
// inside it, and the last 70s bring it to its end.
TEST_F(UpdaterSchedulerTest, TicksWhileACheckRunsAreDropped) {
  script = {{.takes = 200s, .version = QStringLiteral("1.104.0")}};
  scheduler.start();
  timers->advance(130s);
  cashier::spawn(scheduler.tickOnce());
  EXPECT_EQ(calls, 1) << "neither the periodic nor the manual tick started a check";
  timers->advance(70s);
  EXPECT_EQ(phasesSeen(), (std::vector<P>{P::checking, P::readyToApply}));
}

TEST_F(UpdaterSchedulerTest, NoCheckRunsOnceAnUpdateIsReady) {
  script = {{.version = QStringLiteral("1.104.0")}, {.version = QStringLiteral("1.105.0")}};
  scheduler.start();
  timers->advance(10s);
  ASSERT_EQ(scheduler.state().phase, P::readyToApply);
  // Long enough for five periodic ticks. If one of them or the manual tick ran a check, the
  // script's second entry would replace 1.104.0.
  timers->advance(600s);
  cashier::spawn(scheduler.tickOnce());
  timers->advance(10s);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scheduler.state().version, std::optional(QStringLiteral("1.104.0")));
}

TEST_F(UpdaterSchedulerTest, StopEndsTheTimerAndTheStream) {
  bool ended = false;
  // Only the end-of-stream handler is given, as the states themselves do not matter here.
  auto endWatch = scheduler.states().listen(
      cashier::StreamHandlers<UpdaterState>{{}, {}, [&] { ended = true; }});
  scheduler.start();
  timers->advance(10s);
  scheduler.stop();
  EXPECT_TRUE(ended);
  timers->advance(600s);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timers->activeCount(), 0U);
}

// The scheduler is destroyed while its check is still waiting. The check itself belongs to the
// fixture, so it can resume and finish without its scheduler.
TEST_F(UpdaterSchedulerTest, ACheckThatOutlivesItsSchedulerTouchesNothing) {
  auto doomed = std::make_unique<UpdaterScheduler>(
      [this](UpdaterScheduler::ProgressCallback onProgress, std::optional<QString>, bool) {
        return check(std::move(onProgress));
      },
      timers);
  doomed->start();
  doomed.reset();
  timers->advance(10s);  // the check ends after its scheduler; under ASan a touch would show
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace updater
