// The idle lock on virtual time, over branch settings the test chooses.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/json_instances.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

constexpr std::string_view kLogger = "cashier.idle";

// Branch settings as the server last sent them, without a server.
class ServedSettings : public BranchSettingsNotifier {
 public:
  explicit ServedSettings(nlohmann::json served) : m_served(std::move(served)) {}
  // This replaces the state but not m_served, so a new build() would return to the settings given
  // to the constructor.
  void serve(nlohmann::json served) { setState(BranchSettings(std::move(served))); }

 protected:
  BranchSettings build() override { return BranchSettings(m_served); }

 private:
  nlohmann::json m_served;
};

class IdleLock : public ::testing::Test {
 protected:
  IdleLockNotifier& lock() { return container.read(idleLockProvider.notifier()); }
  bool locked() { return container.read(idleLockProvider); }
  ServedSettings& settings() {
    // The cast holds because the fixture's container overrides this provider with a
    // ServedSettings.
    return static_cast<ServedSettings&>(container.read(branchSettingsProvider.notifier()));
  }
  // Runs virtual time on to that wall time of the test's day.
  void runTo(int hour, int minute, int second) {
    // The timers advance by a duration, so the target is turned into its distance from the present
    // virtual time and has to lie ahead of it.
    timers->advance(
        core::DateTime::local(2025, 5, 3, hour, minute, second).difference(clock.now()));
  }

  // Read when the settings provider is first built, not when the container is made.
  nlohmann::json m_timeout = 5;
  // The lock is first read at 11:59:58, so it checks at 12:04:58 and 12:05:08.
  test_support::FakeClock clock{core::DateTime::local(2025, 5, 3, 11, 59, 58)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  ProviderContainer container{{
      timerFactoryProvider.overrideWithValue(timers),
      branchSettingsProvider.overrideWith([this] {
        return std::make_unique<ServedSettings>(
            nlohmann::json{{"sessionTimeoutMinutes", m_timeout}});
      }),
  }};
  core::ScopedLogCapture logs;
};

TEST_F(IdleLock, LocksAtTheFirstCheckAfterTheTimeoutSinceTheLastInput) {
  // This read also creates the lock at 11:59:58, which fixes the times of its checks for the rest
  // of the test.
  EXPECT_FALSE(locked());
  runTo(12, 0, 0);
  lock().touch();
  // This check sees 4 min 58 s since the touch, just under the limit. The next one, at 12:05:08,
  // sees 5 min 8 s, logged as the whole minutes "5m".
  runTo(12, 4, 58);
  EXPECT_FALSE(locked());
  runTo(12, 5, 8);
  EXPECT_TRUE(locked());
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "idle 5m (limit 5m) \u2192 lock"), 1u);
}

TEST_F(IdleLock, InputWhileLockedDoesNotCountAndUnlockingRestartsTheIdleTime) {
  runTo(12, 1, 0);
  lock().lockNow();
  // The second call finds the lock already on and must not add another log line.
  lock().lockNow();
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "idle lock manually triggered"), 1u);
  runTo(12, 5, 0);
  lock().touch();  // the mouse over the lock screen
  runTo(12, 6, 0);
  EXPECT_TRUE(locked());
  lock().unlock();
  EXPECT_FALSE(locked());
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "idle lock released"), 1u);
  // This is 4 min 59 s after the unlock but 5 min 59 s after the touch, so the screen would be
  // locked by now if the touch had counted.
  runTo(12, 10, 59);
  EXPECT_FALSE(locked()) << "counted from the unlock at 12:06, not the touch at 12:05";

  lock().unlock();  // while unlocked: no line, and the idle time starts again
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "idle lock released"), 1u);
  // Again 4 min 59 s, now from the second unlock at 12:10:59; ten seconds later the limit has
  // passed.
  runTo(12, 15, 58);
  EXPECT_FALSE(locked());
  runTo(12, 16, 8);
  EXPECT_TRUE(locked());
}

TEST_F(IdleLock, AChangedBranchSettingAppliesAtTheNextCheck) {
  EXPECT_FALSE(locked());
  settings().serve({{"sessionTimeoutMinutes", 30}});
  // With the first limit of 5 minutes the lock would have closed at the check at 12:05:08.
  runTo(12, 10, 0);
  EXPECT_FALSE(locked());
  settings().serve({{"sessionTimeoutMinutes", 10}});
  // The idle time is already 10 min 2 s, over the new limit, but the last check was at 12:09:58
  // and the next one comes at 12:10:08.
  EXPECT_FALSE(locked()) << "not before the next check";
  runTo(12, 10, 8);
  EXPECT_TRUE(locked());
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "idle 10m (limit 10m) \u2192 lock"), 1u);
}

TEST_F(IdleLock, TheCheckStopsWithTheContainerThatHoldsTheLock) {
  {
    ProviderContainer own{{timerFactoryProvider.overrideWithValue(timers)}};
    EXPECT_FALSE(own.read(idleLockProvider));
    // The fixture's own container has not been read in this test, so the one active timer belongs
    // to `own`.
    EXPECT_EQ(timers->activeCount(), 1u);
  }
  EXPECT_EQ(timers->activeCount(), 0u);
  runTo(12, 30, 0);  // no tick reaches the disposed lock
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "idle 30m (limit 5m) \u2192 lock"), 0u);
}

TEST_F(IdleLock, TakesTheWholeMinutesOfATimeoutFromOneToADay) {
  struct Case {
    nlohmann::json served;
    std::chrono::minutes timeout;
  };
  // Five minutes is the fallback for text, null and numbers outside 1 to 1440. A fraction is cut,
  // not rounded, so 2.7 gives 2, while 1440 is still accepted and 1441 is not.
  const std::vector<Case> cases{
      {"abc", 5min}, {-3, 5min},  {0, 5min},       {1441, 5min},
      {1e300, 5min}, {2.7, 2min}, {1440, 1440min}, {nullptr, 5min},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.served.dump());
    settings().serve({{"sessionTimeoutMinutes", c.served}});
    // timeout() follows the served value at once, so no virtual time has to pass between the
    // cases.
    EXPECT_EQ(lock().timeout(), c.timeout);
  }
}

}  // namespace
}  // namespace cashier
