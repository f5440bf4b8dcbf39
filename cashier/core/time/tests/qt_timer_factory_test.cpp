/*
 * Runs the Qt timers on a real event loop, with waitUntil letting them fire. The tests cover
 * normal firing and cancelling, and then the lifetimes that are easy to break: a handle older than
 * a newer timer, one destroyed in its own callback, and one that outlives its factory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "cashier/core/time/qt_timer_factory.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

TEST(QtTimerFactory, SingleShotAndPeriodicTimersRunOnTheLoop) {
  QtTimerFactory timers;
  int once = 0;
  int ticks = 0;
  auto a = timers.singleShot(5ms, [&] { ++once; });
  auto b = timers.periodic(5ms, [&] { ++ticks; });
  EXPECT_EQ(once, 0) << "never inside the call that started it";
  ASSERT_TRUE(test_support::waitUntil([&] { return ticks >= 3; }));
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(a->isActive());
  b->cancel();
  const int stoppedAt = ticks;
  // Waits six of the cancelled timer's 5 ms intervals, long enough for a surviving tick to show.
  auto probe = timers.singleShot(30ms, [] {});
  ASSERT_TRUE(test_support::waitUntil([&] { return !probe->isActive(); }));
  EXPECT_EQ(ticks, stoppedAt);
}

TEST(QtTimerFactory, AStaleHandleDoesNotStopANewerTimer) {
  QtTimerFactory timers;
  auto first = timers.singleShot(1ms, [] {});
  ASSERT_TRUE(test_support::waitUntil([&] { return !first->isActive(); }));
  bool fired = false;
  auto second = timers.singleShot(5ms, [&] { fired = true; });  // may reuse the event loop's id
  // Destroying the handle cancels by its own serial, which is no longer registered, so `second`
  // keeps running.
  first.reset();
  EXPECT_TRUE(test_support::waitUntil([&] { return fired; }, 2s));
}

TEST(QtTimerFactory, ATimerMayBeDroppedFromItsOwnCallbackAndOutliveItsFactory) {
  std::unique_ptr<Timer> self;
  std::unique_ptr<Timer> orphan;
  int calls = 0;
  {
    QtTimerFactory timers;
    self = timers.periodic(2ms, [&] {
      ++calls;
      // Destroys the handle while its callback runs; the dispatcher calls a copy, so the captures
      // stay valid.
      self.reset();
    });
    ASSERT_TRUE(test_support::waitUntil([&] { return self == nullptr; }));
    orphan = timers.periodic(1s, [] {});
  }
  EXPECT_EQ(calls, 1);
  // The handle holds its dispatcher weakly, so it reads as inactive once the factory is gone.
  EXPECT_FALSE(orphan->isActive());
}

}  // namespace
}  // namespace cashier
