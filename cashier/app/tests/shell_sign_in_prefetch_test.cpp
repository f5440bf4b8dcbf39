// The session prefetch of the sign-in on its own, apart from the shell's
// sign-in tests, since its coroutines made their file heavy.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "cashier/app/tests/shell_till.h"
#include "cashier/features/shifts/application/session_prefetch.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"

namespace cashier {
namespace {

// Checks the age limit from both sides: a request 30 s old is still handed over, while at 31 s the
// fallback is asked instead.
TEST(ShellSignIn, TheSessionPrefetchHandsOverAFreshRequestOnce) {
  using Sessions = SessionPrefetch::Sessions;
  struct Case {
    const char* name;
    std::chrono::seconds age;
    bool handedOver;
  };
  const Case cases[] = {
      {"at 30 s", std::chrono::seconds(30), true},
      {"at 31 s", std::chrono::seconds(31), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::FakeClock clock{core::DateTime::local(2025, 5, 3, 12, 0, 0)};
    // The timers are built on the fake clock, so advancing it ages the request without any real
    // waiting.
    auto timers = std::make_shared<FakeTimerFactory>(clock);
    SessionPrefetch prefetch(timers);
    // Makes a loader whose single shift bears the given id, so the id read back tells which loader
    // supplied the sessions.
    const auto answering = [](const char* id) {
      return [id]() -> QCoro::Task<Sessions> {
        co_return Sessions(std::vector<core::Shift>{openShift(id, "u1")});
      };
    };
    prefetch.start(answering("prefetched"));
    clock.advance(c.age);
    // The id of the first session `take` hands over.
    const auto idOf = [&](SessionPrefetch::Loader fallback) {
      // The loader is a parameter because parameters live in the coroutine's own frame. The
      // captured reference lives in the lambda object, which stays alive until waitFor returns.
      auto first = [&prefetch](SessionPrefetch::Loader loader) -> QCoro::Task<std::string> {
        auto taking = prefetch.take(std::move(loader));
        const Sessions taken = co_await taking;
        co_return taken.value().front().id;
      };
      return QCoro::waitFor(first(std::move(fallback)));
    };
    EXPECT_EQ(idOf(answering("asked")), c.handedOver ? "prefetched" : "asked");
    EXPECT_EQ(idOf(answering("asked")), "asked") << "handed over once";
  }
}

}  // namespace
}  // namespace cashier
