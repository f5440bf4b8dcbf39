/*
 * Checks the scale service's connects, retries, readings and shutdown against fake drivers on
 * virtual time. A call runs at once as far as it can, and a connect ends when the fake driver says
 * so, so the tests look at the outcome right after the call without an event loop. Retries wait on
 * the fake timers and fire when a test advances them. The fixture records each published state
 * from the start, so tests can check what was published as well as what was not.
 */
#include "cashier/features/scale/application/scale_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/features/scale/tests/scale_test_config.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr const char* kService = "cashier.scale";

// The service over fake drivers on virtual time, with every state it published.
class ServiceTest : public test_support::FineLogs {
 protected:
  // Listens before a test can call start, so the first state of a connect is recorded too. The
  // last handler counts how often the stream ended.
  ServiceTest() {
    published = service.states().listen(StreamHandlers<ScaleState>{
        [this](const ScaleState& s) { states.push_back(s); }, {}, [this] { ++ended; }});
  }

  // Starts a call of the service and gives whether it has ended.
  std::shared_ptr<test_support::TaskResult<void>> call(QCoro::Task<> task) {
    // Does not wait: a call still held up in a connect comes back with done false.
    return test_support::startTask(std::move(task));
  }

  // The text may be a part of the logged message, so "connect failed" also counts the lines that
  // go on with a reason.
  size_t logged(core::LogLevel level, const std::string& text) const {
    return log.count(level, kService, text);
  }

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  FakeScaleDriverFactory drivers;
  ScaleService service{drivers.factory(), timers};
  std::vector<ScaleState> states;
  int ended = 0;
  // Declared last and so destroyed first, before the list and the counter its handlers write to.
  StreamSubscription published;
};

// The pause doubles with the failures: 2 s for one, 32 s for five. Six would give 64 s and is held
// at 60 s. No failure counts like one, and 40 shows that a long outage stays at the limit, far
// beyond where doubling in 32 bits would overflow.
TEST(ScaleReconnectDelay, GrowsFromTwoSecondsToAMinute) {
  const struct {
    int failures;
    milliseconds delay;
  } cases[] = {{0, 2s},  {1, 2s},  {2, 4s},  {3, 8s},  {4, 16s},
               {5, 32s}, {6, 60s}, {7, 60s}, {40, 60s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failures);
    EXPECT_EQ(ScaleService::nextReconnectDelay(c.failures), c.delay);
  }
}

TEST_F(ServiceTest, RetriesAnUnlistedPortWithAGrowingPauseAndLogsOnlyTheFirstFailureLoud) {
  drivers.connectsFail("COM9 topilmadi");
  // The call ends although the connect failed, because the retry waits on a timer and not inside
  // the call.
  ASSERT_TRUE(call(service.start(scaleConfig("COM9")))->done);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], ScaleState::fresh(scaleConfig("COM9")));
  EXPECT_FALSE(states[1].connected);
  EXPECT_EQ(states[1].error, "Bad state: COM9 topilmadi");
  EXPECT_EQ(logged(core::LogLevel::warning, "connect failed: Bad state: COM9 topilmadi"), 1u);

  const milliseconds pauses[] = {2s, 4s, 8s, 16s, 32s, 60s, 60s};
  for (size_t i = 0; i < std::size(pauses); ++i) {
    SCOPED_TRACE("retry " + std::to_string(i + 1));
    const size_t made = drivers.drivers().size();
    // Stops 1 ms short of the pause, so a retry that comes too early is noticed as well as one
    // that comes too late.
    timers->advance(pauses[i] - 1ms);
    EXPECT_EQ(drivers.drivers().size(), made) << "not before its time";
    timers->advance(1ms);
    ASSERT_EQ(drivers.drivers().size(), made + 1);
    EXPECT_EQ(drivers.drivers()[made - 1]->disposes(), 1) << "the failed driver is closed first";
    // The first retry is the second failure, so it logs (x2). Repeats go to the fine level, and
    // the warning count below stays at one.
    EXPECT_EQ(logged(core::LogLevel::fine, "connect failed again (x" + std::to_string(i + 2) +
                                               "): Bad state: COM9 topilmadi"),
              1u);
  }
  EXPECT_EQ(logged(core::LogLevel::warning, "connect failed"), 1u);
  EXPECT_EQ(states.back().error, "Bad state: COM9 topilmadi");
}

TEST_F(ServiceTest, DisablingWhileARetryWaitsClosesTheFailedDriverAndRetriesNoMore) {
  drivers.connectsFail("COM9 topilmadi");
  call(service.start(scaleConfig("COM9")));
  // The one active timer is the waiting retry, which the disabled configuration must cancel.
  ASSERT_EQ(timers->activeCount(), 1u);
  call(service.start(scaleConfig("COM9", false)));
  EXPECT_EQ(timers->activeCount(), 0u);
  EXPECT_EQ(drivers.last().disposes(), 1);
  EXPECT_EQ(states.back(), ScaleState::fresh(scaleConfig("COM9", false)));
  timers->advance(10min);
  EXPECT_EQ(drivers.drivers().size(), 1u);
}

TEST_F(ServiceTest, ChangingThePortWhileAConnectIsInFlightPublishesOnlyTheNewPortsOutcome) {
  const struct {
    const char* name;
    std::optional<std::string> oldOutcome;  // none: it succeeds
  } cases[] = {{"the old connect succeeds late", std::nullopt},
               {"the old connect fails late", "COM1 topilmadi"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own factory and service, so drivers 0 and 1 are the old and the new one of
    // that case.
    FakeScaleDriverFactory held;
    held.holdConnects();
    ScaleService raced(held.factory(), timers);
    std::vector<ScaleState> seen;
    auto following = raced.states().listen([&](const ScaleState& s) { seen.push_back(s); });

    auto first = call(raced.start(scaleConfig("COM1")));
    // The first start is still waiting for its connect when the second overtakes it.
    auto second = call(raced.start(scaleConfig("COM2")));
    ASSERT_EQ(held.drivers().size(), 2u);
    FakeScaleDriver& old = *held.drivers()[0];
    FakeScaleDriver& fresh = *held.drivers()[1];
    EXPECT_EQ(old.disposes(), 1) << "closed before the new driver was made";
    // The old driver answers after it was closed. Its call still has to end, but neither its
    // success nor its failure may become a state.
    old.finishConnect(c.oldOutcome);
    EXPECT_TRUE(first->done);
    fresh.finishConnect();
    EXPECT_TRUE(second->done);

    // Two fresh states and one connected state, and nothing from the old port.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], ScaleState::fresh(scaleConfig("COM1")));
    EXPECT_EQ(seen[1], ScaleState::fresh(scaleConfig("COM2")));
    EXPECT_TRUE(seen[2].connected);
    EXPECT_EQ(seen[2].config.portName, "COM2");
    EXPECT_EQ(timers->activeCount(), 0u) << "an overtaken failure schedules nothing";
    if (c.oldOutcome) {
      EXPECT_EQ(logged(core::LogLevel::warning, "connect failed: Bad state: COM1 topilmadi"), 1u)
          << "an overtaken failure is still logged";
    }
  }
}

TEST_F(ServiceTest, ReconnectIsRefusedWhileDisabledOrConnecting) {
  call(service.reconnect());
  EXPECT_TRUE(drivers.drivers().empty()) << "the initial configuration is disabled";
  call(service.start(scaleConfig("COM3", false)));
  call(service.reconnect());
  EXPECT_TRUE(drivers.drivers().empty());

  drivers.holdConnects();
  call(service.start(scaleConfig("COM3")));
  ASSERT_EQ(drivers.drivers().size(), 1u);
  // The refused call makes no driver and leaves the connect under way alone, which then still
  // succeeds.
  call(service.reconnect());
  EXPECT_EQ(drivers.drivers().size(), 1u) << "a connect is in flight";
  drivers.last().finishConnect();
  EXPECT_TRUE(service.state().connected);

  // Ends the holding of connects, so the next driver is connected by the time the call returns.
  drivers.connectsSucceed();
  call(service.reconnect());
  ASSERT_EQ(drivers.drivers().size(), 2u);
  EXPECT_EQ(drivers.drivers()[0]->disposes(), 1);
  EXPECT_TRUE(drivers.last().isConnected());
}

TEST_F(ServiceTest, ASteadyWeightPublishesOnceWhileTheCurrentReadingTimeAdvances) {
  call(service.start(scaleConfig("COM3")));
  ASSERT_TRUE(service.state().connected);
  const size_t before = states.size();
  FakeScaleDriver& scale = drivers.last();
  const core::DateTime t0 = clock.now();
  scale.publishReading(1250, t0);
  ASSERT_EQ(states.size(), before + 1);
  EXPECT_EQ(states.back().grams, 1250);
  EXPECT_EQ(states.back().lastReadingAt, t0);
  // Readings 50 ms apart with the same weight move the time in state() but are not published, so a
  // listener's last state may have an older reading time than the service.
  for (int poll = 1; poll <= 5; ++poll) {
    const core::DateTime t = t0.add(std::chrono::milliseconds(50 * poll));
    scale.publishReading(1250, t);
    EXPECT_EQ(service.state().lastReadingAt, t);
  }
  EXPECT_EQ(states.size(), before + 1) << "the same weight tells nobody";
  scale.publishReading(1300, t0.add(1s));
  EXPECT_EQ(states.size(), before + 2);
  EXPECT_EQ(states.back().grams, 1300);
}

TEST_F(ServiceTest, ALostConnectionKeepsTheWeightAndRetriesAfterTwoSeconds) {
  call(service.start(scaleConfig("COM3")));
  drivers.last().publishReading(1250, clock.now());
  drivers.last().publishError("Portni o'qib bo'lmadi (COM3)");
  EXPECT_EQ(logged(core::LogLevel::warning, "connection lost: Portni o'qib bo'lmadi (COM3)"), 1u);
  // A copy, since the list grows later and a reference into it could then dangle.
  const ScaleState lost = states.back();
  EXPECT_FALSE(lost.connected);
  EXPECT_EQ(lost.error, "Portni o'qib bo'lmadi (COM3)");
  EXPECT_EQ(lost.grams, 1250);
  EXPECT_TRUE(lost.lastReadingAt.has_value());

  timers->advance(2s);
  ASSERT_EQ(drivers.drivers().size(), 2u);
  EXPECT_TRUE(states.back().connected);
  EXPECT_EQ(states.back().error, std::nullopt);
  EXPECT_EQ(states.back().grams, 1250);

  // The weight survived the loss, so the first reading of the new driver is no change and
  // publishes nothing, while 800 does.
  const size_t before = states.size();
  drivers.last().publishReading(1250, clock.now());
  EXPECT_EQ(states.size(), before) << "the same weight as before the loss";
  EXPECT_EQ(service.state().lastReadingAt, clock.now());
  drivers.last().publishReading(800, clock.now());
  EXPECT_EQ(states.size(), before + 1);
}

TEST_F(ServiceTest, FailuresCountAcrossAChangeOfPort) {
  drivers.connectsFail("COM9 topilmadi");
  call(service.start(scaleConfig("COM9")));
  // The first start and the retries after 2, 4, 8 and 16 s make five failures.
  for (const milliseconds pause : {2s, 4s, 8s, 16s}) timers->advance(pause);
  ASSERT_EQ(drivers.drivers().size(), 5u) << "five failures";

  drivers.connectsFail("COM4 topilmadi");
  call(service.start(scaleConfig("COM4")));
  ASSERT_EQ(drivers.drivers().size(), 6u);
  // The failure on COM4 is the sixth, so its pause is 60 s and not 2 s again. Nothing new by then
  // also shows that the 32 s retry of COM9 was cancelled by the new start.
  timers->advance(60s - 1ms);
  EXPECT_EQ(drivers.drivers().size(), 6u);
  timers->advance(1ms);
  EXPECT_EQ(drivers.drivers().size(), 7u);
}

TEST_F(ServiceTest, StopClosesTheDriverAndALaterStartWorks) {
  call(service.start(scaleConfig("COM3")));
  drivers.last().publishReading(500, clock.now());
  ASSERT_TRUE(call(service.stop())->done);
  EXPECT_EQ(drivers.last().disposes(), 1);
  EXPECT_FALSE(states.back().connected);
  EXPECT_EQ(states.back().grams, 500) << "all else is kept";
  EXPECT_EQ(timers->activeCount(), 0u);

  // A stop is not final, unlike a dispose: the same service connects again with a new driver.
  call(service.start(scaleConfig("COM3")));
  ASSERT_EQ(drivers.drivers().size(), 2u);
  EXPECT_TRUE(states.back().connected);
}

TEST_F(ServiceTest, DisposesOnceAndPublishesNothingAfter) {
  call(service.start(scaleConfig("COM3")));
  ASSERT_TRUE(call(service.dispose())->done);
  EXPECT_EQ(drivers.last().disposes(), 1);
  EXPECT_EQ(ended, 1);
  // A second dispose does nothing, so the driver is still closed once.
  call(service.dispose());
  EXPECT_EQ(drivers.last().disposes(), 1);
  const size_t count = states.size();
  // After a dispose, start, reconnect and stop can still be called, but they make no driver and
  // publish no state.
  call(service.start(scaleConfig("COM4")));
  call(service.reconnect());
  call(service.stop());
  EXPECT_EQ(states.size(), count);
  EXPECT_EQ(drivers.drivers().size(), 1u);
}

}  // namespace
}  // namespace cashier
