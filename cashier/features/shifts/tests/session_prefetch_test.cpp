// The sessions asked for while a PIN is checked, handed to the sign-in.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/features/shifts/application/session_prefetch.h"
#include "cashier/features/shifts/tests/shift_fixture.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Sessions = SessionPrefetch::Sessions;

// Time moves only when a test advances `clock` or `timers`, so how old a request is never depends
// on how fast the test runs. The two counters tell which loader ran: `started` counts the
// prefetching one, `fallbacks` the one given to take().
class SessionPrefetchTest : public ::testing::Test {
 protected:
  // A loader answering one session `id` after `delay` of virtual time, and
  // counting its calls in `calls`.
  SessionPrefetch::Loader loader(std::string id, std::shared_ptr<int> calls,
                                 std::chrono::milliseconds delay = 0ms) {
    // The captures live in the lambda object and not in the coroutine's frame. `id` is read after
    // the wait, so whoever runs the loader must keep it alive until the task ends.
    return [this, id, calls, delay]() -> QCoro::Task<Sessions> {
      // Counted before the first suspension, so a request that is still waiting shows up in the
      // counter.
      ++*calls;
      if (delay > 0ms) co_await sleepFor(*timers, delay);
      co_return Sessions(std::vector<core::Shift>{session(id, "u1")});
    };
  }

  // The ids of what `take` hands over, once it has.
  std::string taken(SessionPrefetch& from, SessionPrefetch::Loader fallback) {
    // Suits only requests that finish without a wait: nothing turns the event loop here. An
    // unfinished or failed result gives "?", which equals no id used in the tests.
    auto result = test_support::startTask(from.take(std::move(fallback)));
    EXPECT_TRUE(result->done);
    return result->done && result->value->isSuccess() ? idsOf(result->value->value()) : "?";
  }

  // Members are built in this order: `timers` needs the clock and `prefetch` needs the timers.
  test_support::FakeClock clock{core::DateTime::local(2025, 5, 3, 12, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  SessionPrefetch prefetch{timers};
  std::shared_ptr<int> started = std::make_shared<int>(0);
  std::shared_ptr<int> fallbacks = std::make_shared<int>(0);
};

TEST_F(SessionPrefetchTest, HandsOverTheRequestItStartedStillRunningInsteadOfAskingAgain) {
  // The delay of 5 s keeps the request running when take() is called, so the test covers joining
  // it and not reading a finished answer.
  prefetch.start(loader("prefetched", started, 5s));
  EXPECT_EQ(*started, 1) << "the request starts at once";
  auto result = test_support::startTask(prefetch.take(loader("asked", fallbacks)));
  EXPECT_FALSE(result->done);
  timers->advance(5s);
  // The answer may need turns of the event loop after the timer fires, hence a wait instead of a
  // direct check.
  ASSERT_TRUE(test_support::waitUntil([&] { return result->done; }));
  EXPECT_EQ(idsOf(result->value->value()), "prefetched");
  EXPECT_EQ(*started, 1);
  EXPECT_EQ(*fallbacks, 0);
}

TEST_F(SessionPrefetchTest, WithoutAFreshStartTheLoaderOfTheTakeRuns) {
  EXPECT_EQ(taken(prefetch, loader("asked", fallbacks)), "asked") << "no start";
  prefetch.start(loader("first", started));
  prefetch.start(loader("second", started));
  // The second start replaces the first, and its take leaves `fallbacks` at 1, the count from the
  // take without a start.
  EXPECT_EQ(taken(prefetch, loader("asked", fallbacks)), "second") << "the later start";
  EXPECT_EQ(*fallbacks, 1);

  prefetch.start(loader("prefetched", started));
  // One microsecond past the limit makes the request stale although it had succeeded; the fallback
  // runs for the second time.
  clock.advance(SessionPrefetch::kFreshFor + 1us);
  EXPECT_EQ(taken(prefetch, loader("asked", fallbacks)), "asked") << "a moment too old";

  // Built without timers, it hands over nothing even right after a start, which brings the
  // fallback count to 3.
  SessionPrefetch untimed;
  untimed.start(loader("kept", started));
  EXPECT_EQ(taken(untimed, loader("asked", fallbacks)), "asked") << "without timers";
  EXPECT_EQ(*fallbacks, 3);
}

TEST_F(SessionPrefetchTest, AFreshRequestThatFailedIsHandedOverAsThatFailure) {
  const Sessions failed(NetworkFailure("Serverga ulanib bo'lmadi"));
  prefetch.start([failed]() -> QCoro::Task<Sessions> { co_return failed; });
  auto result = test_support::startTask(prefetch.take(loader("asked", fallbacks)));
  // The fallback would have answered with a session, so a failure here and a count of 0 show that
  // a failed prefetch is not retried by take().
  ASSERT_TRUE(result->done);
  ASSERT_TRUE(result->value->isFailure());
  EXPECT_EQ(result->value->sharedFailure(), failed.sharedFailure());
  EXPECT_EQ(*fallbacks, 0);
}

}  // namespace
}  // namespace cashier
