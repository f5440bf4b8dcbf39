/*
 * Checks that a guard turns false once the object it follows is gone, for a QObject and for a
 * plain Lifetime. The QObject case deletes a service while its coroutine waits, then lets the fake
 * clock resume it. The coroutine reports through a variable of the test, which outlives the
 * service.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <QObject>
#include <QPointer>

#include "cashier/core/async/lifetime_guard.h"
#include "test_support/fake_timer_factory.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// A service object that reloads after a wait and writes the result into
// itself. (A widget's own coroutines end with it: widget_coroutine_test.cpp.)
class ReloadingService : public QObject {
 public:
  explicit ReloadingService(TimerFactory& timers) : m_timers(timers) {}

  QCoro::Task<> reload(bool& resumed) {
    // Must be made before the wait, while `this` is still valid. It lives in the coroutine's
    // frame, not in the service, so it can be asked after the service is deleted.
    const LifetimeGuard alive(this);
    co_await sleepFor(m_timers, 2s);
    resumed = true;
    // No member may be touched above this check once the wait is over; `resumed` belongs to the
    // caller.
    if (!alive) co_return;
    m_loaded = 1;
  }

 private:
  TimerFactory& m_timers;
  int m_loaded = 0;
};

TEST(LifetimeGuard, ACoroutineWhoseOwnerWasDeletedDuringTheWaitLeavesItAlone) {
  test_support::FakeClock clock;
  FakeTimerFactory timers(clock);
  bool resumed = false;
  auto* service = new ReloadingService(timers);
  auto task = service->reload(resumed);
  delete service;
  timers.advance(2s);
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(task.isReady());
}

TEST(LifetimeGuard, FollowsANonQtOwner) {
  LifetimeGuard never;
  EXPECT_FALSE(never);
  auto owner = std::make_unique<Lifetime>();
  const LifetimeGuard guard(*owner);
  // A copy follows the same owner, so ending the owner turns both false.
  const LifetimeGuard copy = guard;
  EXPECT_TRUE(guard);
  owner->end();
  EXPECT_FALSE(guard);
  EXPECT_FALSE(copy);

  auto second = std::make_unique<Lifetime>();
  const LifetimeGuard onDestruction(*second);
  second.reset();
  EXPECT_FALSE(onDestruction);
}

}  // namespace
}  // namespace cashier
