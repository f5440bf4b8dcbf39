/*
 * Runs tasks of known length under a five-second limit and moves a fake clock to either side of
 * it. Tasks of 4 s deliver their own value or error, while one of 8 s is given up at the limit yet
 * still runs to its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "cashier/core/async/time_limit.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

class TimeLimitTest : public ::testing::Test {
 protected:
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);

  QCoro::Task<std::string> answerAfter(std::chrono::milliseconds wait, bool fails = false) {
    co_await sleepFor(*timers, wait);
    // Counted before the possible throw, so a failing task counts as ended too.
    ++ended;
    if (fails) throw std::runtime_error("refused");
    co_return "answer";
  }

  int ended = 0;
};

TEST_F(TimeLimitTest, GivesTheResultOrTheErrorOfATaskThatEndsInTime) {
  auto ok = test_support::startTask(withTimeLimit(answerAfter(4s), timers, 5s));
  auto failed = test_support::startTask(withTimeLimit(answerAfter(4s, true), timers, 5s));
  timers->advance(4s);
  // Stops the test here if either task is unfinished, since rethrowing a null exception pointer
  // below would be undefined.
  ASSERT_TRUE(ok->done && failed->done);
  EXPECT_EQ(ok->value, "answer");
  EXPECT_THROW(std::rethrow_exception(failed->error), std::runtime_error);
  EXPECT_EQ(timers->activeCount(), 0U) << "the limit's timer goes with the result";
}

TEST_F(TimeLimitTest, AbandonsATaskAtTheLimitAndDropsItsLateResult) {
  auto late = test_support::startTask(withTimeLimit(answerAfter(8s), timers, 5s));
  // One millisecond short of 5 s, so the next step of 1 ms lands exactly on the limit.
  timers->advance(4999ms);
  EXPECT_FALSE(late->done);
  timers->advance(1ms);
  ASSERT_TRUE(late->done);
  EXPECT_THROW(std::rethrow_exception(late->error), TimeLimitExceeded);
  // Brings the clock to 8 s, when the abandoned task ends; its answer must not overwrite the
  // outcome already given.
  timers->advance(3s);
  EXPECT_EQ(ended, 1) << "the abandoned task ran on to its own end";
  EXPECT_FALSE(late->value);
}

}  // namespace
}  // namespace cashier
