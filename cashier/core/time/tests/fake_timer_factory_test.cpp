/*
 * Pins the rules of the fake timers that other timed tests can build on: due order, cancellation,
 * timers started or stopped from callbacks, and sleeps. The fixture starts timers on a fake clock,
 * advances them by hand and compares what was recorded with the virtual second at which it ran.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "test_support/fake_timer_factory.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

class FakeTimerFactoryTest : public ::testing::Test {
 protected:
  test_support::FakeClock clock;
  // Declared after `clock`, which it is built on; members are constructed in this order.
  FakeTimerFactory timers{clock};
  const core::DateTime start = clock.now();
  std::vector<std::pair<std::string, int64_t>> fired;  // name, virtual seconds since start

  // The callback reads the clock when it fires, not when it is made, so the entry shows the time
  // the factory had set by then.
  std::function<void()> record(std::string name) {
    return [this, name] {
      fired.emplace_back(
          name,
          std::chrono::duration_cast<std::chrono::seconds>(clock.now().difference(start)).count());
    };
  }
};

TEST_F(FakeTimerFactoryTest, PeriodicTimersFireInDueOrderWithTheClockAtEachDueTime) {
  auto update = timers.periodic(120s, record("update"));
  auto ping = timers.periodic(10s, record("ping"));
  timers.advance(121s);

  std::vector<std::pair<std::string, int64_t>> expected;
  // Eleven pings, at 10 to 110; the one at 120 is added below, after the update.
  for (int64_t t = 10; t <= 110; t += 10) expected.emplace_back("ping", t);
  expected.emplace_back("update", 120);  // scheduled before the ping due at the same time
  expected.emplace_back("ping", 120);
  EXPECT_EQ(fired, expected);
  // The clock goes on to the full 121 s, past the last timer at 120 s.
  EXPECT_EQ(clock.now(), start.add(121s));
  EXPECT_EQ(timers.activeCount(), 2u);
}

TEST_F(FakeTimerFactoryTest, OneShotsCancellationAndTimersStartedByCallbacks) {
  auto once = timers.singleShot(5s, record("once"));
  auto cancelled = timers.singleShot(5s, record("cancelled"));
  // Kept outside the callback, because a handle local to it would cancel the new timer on return.
  std::unique_ptr<Timer> chained;
  auto starter = timers.singleShot(2s, [&] { chained = timers.singleShot(1s, record("chained")); });
  std::unique_ptr<Timer> selfStopping;
  int selfStoppingCalls = 0;
  selfStopping = timers.periodic(1s, [&] {
    // Cancels from inside its own second call, at 2 s; the remaining eight seconds must bring no
    // third.
    if (++selfStoppingCalls == 2) selfStopping->cancel();
  });
  {
    auto dropped = timers.singleShot(1s, record("dropped"));  // its handle goes at once
  }
  cancelled->cancel();

  timers.advance(10s);
  // The starter fires at 2 s and its timer one second later, at 3, within the same advance and
  // ahead of the one-shot at 5.
  EXPECT_EQ(fired, (std::vector<std::pair<std::string, int64_t>>{{"chained", 3}, {"once", 5}}));
  EXPECT_EQ(selfStoppingCalls, 2);
  EXPECT_FALSE(once->isActive());
  EXPECT_EQ(timers.activeCount(), 0u);
}

TEST_F(FakeTimerFactoryTest, NothingFiresBeforeItsTimeAndASleepResumesOnTime) {
  bool woke = false;
  auto sleeper = [&]() -> QCoro::Task<> {
    co_await sleepFor(timers, 30s);
    woke = true;
  };
  // The task runs at once up to its first wait, so the 30 s count from here: 29 s leave it asleep
  // and one more wakes it.
  auto task = sleeper();
  timers.advance(29s);
  EXPECT_FALSE(woke);
  timers.advance(1s);
  EXPECT_TRUE(woke);
}

TEST_F(FakeTimerFactoryTest, APeriodicTimerNeedsAPositiveInterval) {
  EXPECT_THROW((void)timers.periodic(0ms, [] {}), std::invalid_argument);
}

}  // namespace
}  // namespace cashier
