/*
 * Awaits one shared result from four coroutines, two before it exists and two after. The early
 * ones are parked in the future's state and resumed when the task ends; the late ones find it done
 * and do not suspend. Both a value and an error go through the same steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/async/shared_future.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

QCoro::Task<std::string> later(TimerFactory& timers, bool fail) {
  co_await sleepFor(timers, 1s);
  if (fail) throw std::runtime_error("no version");
  co_return "1.103.13";
}

// Taking the future by value keeps the shared state alive in this coroutine's frame during the
// wait.
QCoro::Task<> collect(SharedFuture<std::string> future, std::vector<std::string>* seen) {
  try {
    seen->push_back(co_await future.get());
  } catch (const std::exception& e) {
    seen->push_back(std::string("error: ") + e.what());
  }
}

// Every waiter, those before the result and those after, gets its own copy.
TEST(SharedFuture, GivesEveryWaiterTheOneResult) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "succeeding");
    test_support::FakeClock clock;
    FakeTimerFactory timers(clock);
    SharedFuture<std::string> future(later(timers, fail));
    std::vector<std::string> seen;
    collect(future, &seen);
    collect(future, &seen);
    EXPECT_FALSE(future.isReady());
    EXPECT_TRUE(seen.empty());
    timers.advance(1s);
    collect(future, &seen);
    collect(future, &seen);
    const std::string expected = fail ? "error: no version" : "1.103.13";
    // Had one waiter moved the value out instead of copying it, those after it could no longer be
    // sure of reading the full text.
    EXPECT_EQ(seen, std::vector<std::string>(4, expected));
  }
}

}  // namespace
}  // namespace cashier
