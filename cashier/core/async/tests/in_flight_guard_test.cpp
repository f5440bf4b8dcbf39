/*
 * Calls a guard's run() several times with a task that counts its own starts, and compares that
 * count with what the callers receive. A fake clock holds the first run open, so the second call
 * is sure to overlap it without real waiting. The same steps are made with a succeeding and a
 * failing task, since both must be shared and both must leave the guard free again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/async/in_flight_guard.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Flattens a task's state into one string so that success and failure compare alike. The order
// matters: before `done` there is nothing to read, and a failed task has no value to dereference.
std::string outcomeOf(const test_support::TaskResult<std::string>& result) {
  if (!result.done) return "running";
  if (result.error) {
    try {
      std::rethrow_exception(result.error);
    } catch (const std::exception& e) {
      return std::string("error: ") + e.what();
    }
  }
  return *result.value;
}

// Overlapping calls make one order on the server; the next call, once that
// ended, makes another.
TEST(InFlightGuard, JoinsOverlappingCallsIntoOneRunAndSharesItsOutcome) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "succeeding");
    test_support::FakeClock clock;
    FakeTimerFactory timers(clock);
    InFlightGuard<std::string> guard;
    int runs = 0;
    const auto create = [&]() -> QCoro::Task<std::string> {
      // The number is copied before the wait, so the result names the run that made it: "order-1"
      // for both joined callers.
      const int run = ++runs;
      co_await sleepFor(timers, 1s);
      if (fail) throw std::runtime_error("server unreachable");
      co_return "order-" + std::to_string(run);
    };
    auto first = test_support::startTask(guard.run(create));
    auto second = test_support::startTask(guard.run(create));
    EXPECT_TRUE(guard.isRunning());
    timers.advance(1s);
    const std::string expected = fail ? "error: server unreachable" : "order-1";
    EXPECT_EQ(outcomeOf(*first), expected);
    EXPECT_EQ(outcomeOf(*second), expected);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(guard.isRunning());

    auto third = test_support::startTask(guard.run(create));
    timers.advance(1s);
    // A failing third call gives the same text as before, so only the count of 2 shows that it
    // really ran again and was not handed the old error.
    EXPECT_EQ(outcomeOf(*third), fail ? expected : "order-2");
    EXPECT_EQ(runs, 2);
  }
}

// Here the task ends inside run() without suspending. The guard must not be left holding that
// finished run, or the second call would get "1" again.
TEST(InFlightGuard, ARunThatEndsAtOnceLeavesNothingToJoin) {
  InFlightGuard<std::string> guard;
  int runs = 0;
  const auto now = [&]() -> QCoro::Task<std::string> { co_return std::to_string(++runs); };
  EXPECT_EQ(outcomeOf(*test_support::startTask(guard.run(now))), "1");
  EXPECT_FALSE(guard.isRunning());
  EXPECT_EQ(outcomeOf(*test_support::startTask(guard.run(now))), "2");
}

}  // namespace
}  // namespace cashier
