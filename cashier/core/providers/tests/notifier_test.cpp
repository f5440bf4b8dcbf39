/*
 * Drives notifiers through a ProviderContainer and checks who hears a state change, in which
 * order, and what survives a rebuild or a disposal. Control mostly goes from
 * read(provider.notifier()) to a setter, on to setState() and then to the listeners, which record
 * what they hear in locals. Providers at namespace scope are shared constants, while the state
 * lives in each test's own container. The in-flight tests run coroutines on a fake clock, so a
 * wait ends only when the test advances the time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/tests/counter_notifier.h"
#include "core/utils/logger.h"
#include "test_support/fake_timer_factory.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using testing::Counter;

const auto counterProvider = NotifierProvider<Counter>("counterProvider");

using Change = std::pair<std::optional<int>, int>;

TEST(Notifier, ListenersGetPreviousAndNextAndOptionallyTheCurrentValueFirst) {
  ProviderContainer container;
  std::vector<Change> plain;
  std::vector<Change> immediate;
  auto a = container.listen(counterProvider, [&](const std::optional<int>& prev, int next) {
    plain.emplace_back(prev, next);
  });
  // The trailing true asks for the current value at once. It comes with nullopt as the previous
  // value, hence {nullopt, 0} ahead of {0, 4}.
  auto b = container.listen(
      counterProvider,
      [&](const std::optional<int>& prev, int next) { immediate.emplace_back(prev, next); }, true);
  container.read(counterProvider.notifier()).set(4);
  container.read(counterProvider.notifier()).set(4);
  EXPECT_EQ(plain, (std::vector<Change>{{0, 4}, {4, 4}})) << "every setState is a change";
  EXPECT_EQ(immediate, (std::vector<Change>{{std::nullopt, 0}, {0, 4}, {4, 4}}));
}

TEST(Notifier, ChangesMadeByAListenerReachEveryListenerInOrder) {
  ProviderContainer container;
  auto& counter = container.read(counterProvider.notifier());
  std::vector<int> first;
  std::vector<int> second;
  auto a = container.listen(counterProvider, [&](int v) {
    first.push_back(v);
    // This set(2) runs while 1 is still being delivered. The second listener must get 1 before 2,
    // so the inner change has to wait its turn.
    if (v == 1) counter.set(2);
  });
  auto b = container.listen(counterProvider, [&](int v) { second.push_back(v); });
  counter.set(1);
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_EQ(second, (std::vector<int>{1, 2}));
  EXPECT_EQ(container.read(counterProvider), 2);
}

TEST(Notifier, AThrowingListenerIsReportedAndTheOthersStillHearTheChange) {
  core::ScopedLogCapture logs;
  ProviderContainer container;
  int heard = 0;
  auto a = container.listen(counterProvider, [](int) { throw std::runtime_error("bad listener"); });
  auto b = container.listen(counterProvider, [&](int) { ++heard; });
  container.read(counterProvider.notifier()).set(1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(logs.count(core::LogLevel::severe, "cashier.boot", "uncaught zone error: bad listener"),
            1u);
}

TEST(Notifier, ClosingAListenerFromInsideANotificationIsSafe) {
  ProviderContainer container;
  std::vector<std::string> calls;
  // Declared first so that the lambda below can capture it, and assigned before any change is
  // made. The first listener closes it before its turn in the very first notification, so "second"
  // is never recorded.
  ProviderSubscription second;
  auto first = container.listen(counterProvider, [&](int) {
    calls.push_back("first");
    second.close();
  });
  second = container.listen(counterProvider, [&](int) { calls.push_back("second"); });
  container.read(counterProvider.notifier()).set(1);
  container.read(counterProvider.notifier()).set(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

// A notifier that follows a multiplier and subscribes to a feed in build(),
// the way the current order follows its order events.
class Scaled : public Notifier<int> {
 public:
  // Static counts outlive a container, so the test that compares them resets them first.
  static inline int instances = 0;
  static inline int builds = 0;
  std::vector<int> events;
  Scaled() { ++instances; }

 protected:
  int build() override;
};

const auto multiplierProvider = NotifierProvider<Counter>("multiplierProvider");
const auto feedProvider = NotifierProvider<Counter>("feedProvider");
const auto scaledProvider = NotifierProvider<Scaled>("scaledProvider");

// Defined down here because it names providers that are declared after the class.
int Scaled::build() {
  ++builds;
  // The subscription belongs to the current build. After two builds, a leftover listener from the
  // first one would record 7 twice.
  ref().listen(feedProvider, [this](int v) { events.push_back(v); });
  return ref().watch(multiplierProvider) * 100;
}

TEST(Notifier, IsKeptAcrossRebuildsAndItsBuildSubscriptionsDoNotPileUp) {
  Scaled::instances = 0;
  Scaled::builds = 0;
  LifetimeGuard alive;
  {
    ProviderContainer container;
    auto& scaled = container.read(scaledProvider.notifier());
    alive = scaled.guard();
    // The first build gave 0 * 100. This change leads to the second build at the flush, with 3 *
    // 100 = 300.
    container.read(multiplierProvider.notifier()).set(3);
    container.flush();
    EXPECT_EQ(container.read(scaledProvider), 300);
    EXPECT_EQ(Scaled::builds, 2);
    EXPECT_EQ(Scaled::instances, 1) << "a rebuild reruns build() on the same notifier";
    EXPECT_EQ(&container.read(scaledProvider.notifier()), &scaled);

    container.read(feedProvider.notifier()).set(7);
    EXPECT_EQ(scaled.events, std::vector<int>{7}) << "the first build's listener was closed";
    EXPECT_TRUE(alive);
  }
  EXPECT_FALSE(alive) << "the notifier goes with its container";
}

TEST(Notifier, SetStateDuringDisposalIsIgnored) {
  class Closing : public Notifier<int> {
   public:
    // The notifier is destroyed along with its container, so this write arrives in the middle of
    // the teardown.
    ~Closing() override { setState(-1); }

   protected:
    int build() override { return 1; }
  };
  const NotifierProvider<Closing> closingProvider("closingProvider");
  std::vector<int> seen;
  {
    ProviderContainer container;
    auto sub = container.listen(closingProvider, [&](int v) { seen.push_back(v); });
  }
  EXPECT_TRUE(seen.empty());
}

// Waits, then writes into its members and its state, without a guard.
class Loader : public Notifier<int> {
 public:
  explicit Loader(TimerFactory& timers) : m_timers(timers) {}

  QCoro::Task<> load() {
    // The lines after the wait use members, so the object must stay alive until the coroutine
    // resumes, even when its provider is gone by then.
    co_await sleepFor(m_timers, 1s);
    m_log += " resumed after the wait";
    setState(static_cast<int>(m_log.size()));
  }
  QCoro::Task<int> twice(int v) {
    co_await sleepFor(m_timers, 1s);
    if (v < 0) throw std::invalid_argument("negative");
    co_return 2 * v;
  }
  QCoro::Task<int> atOnce(int v) { co_return v + 1; }

 protected:
  int build() override { return 0; }

 private:
  TimerFactory& m_timers;
  std::string m_log = "a text long enough to live on the heap";
};

class InFlightTest : public ::testing::Test {
 protected:
  // Member order matters: timers is built from clock and the provider's builder uses timers, so
  // the container comes last and is destroyed first.
  test_support::FakeClock clock;
  FakeTimerFactory timers{clock};
  const NotifierProvider<Loader> loaderProvider{
      "loaderProvider", [this] { return std::make_unique<Loader>(timers); }, {.autoDispose = true}};
  ProviderContainer container;
};

TEST_F(InFlightTest, AMethodWaitingWhenItsProviderIsDisposedResumesSafelyAndItsWriteIsIgnored) {
  core::ScopedLogCapture logs;
  // The message expected below is logged at fine, so the root level is lowered here and set back
  // to info once the timer has fired.
  core::setRootLogLevel(core::LogLevel::fine);
  LifetimeGuard alive;
  std::vector<int> seen;
  {
    auto sub = container.listen(loaderProvider, [&](int v) { seen.push_back(v); });
    auto& loader = container.read(loaderProvider.notifier());
    alive = loader.guard();
    // load() runs up to its one-second wait. The subscription then closes with the scope, and the
    // flush disposes the auto-dispose provider while the coroutine is still suspended.
    spawn(loader.load());
  }
  container.flush();
  ASSERT_FALSE(container.contains(loaderProvider));
  EXPECT_FALSE(alive) << "the guard ends with the provider, the object lives on";
  timers.advance(1s);
  core::setRootLogLevel(core::LogLevel::info);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(logs.count(core::LogLevel::fine, "cashier.providers",
                       "loaderProvider: a state change after disposal was ignored"),
            1u);
  EXPECT_EQ(logs.count(core::LogLevel::severe, "cashier.boot"), 0u);
}

// Takes the task by value so that it lives in this coroutine's frame during the wait. The string
// is only referenced and must outlive the last resumption. Either outcome ends up as text: "8" for
// twice(4), "negative" for the exception.
QCoro::Task<> record(QCoro::Task<int> task, std::string& into) {
  try {
    into = std::to_string(co_await task);
  } catch (const std::exception& e) {
    into = e.what();
  }
}

TEST_F(InFlightTest, AMethodHandsItsResultOrErrorToItsCaller) {
  auto sub = container.listen(loaderProvider, [](int) {});
  auto& loader = container.read(loaderProvider.notifier());
  std::string now;
  std::string later;
  std::string failed;
  // QCoro tasks start at the call and carry on when the returned Task is dropped, so these three
  // need no co_await.
  record(loader.atOnce(1), now);
  record(loader.twice(4), later);
  record(loader.twice(-1), failed);
  EXPECT_EQ(now, "2") << "a method that never waits ends within the call";
  EXPECT_EQ(later, "");
  timers.advance(1s);
  EXPECT_EQ(later, "8");
  EXPECT_EQ(failed, "negative");
}

TEST(Notifier, UseFromAnotherThreadFailsWithAClearError) {
  ProviderContainer container;
  auto& counter = container.read(counterProvider.notifier());
  std::vector<std::string> errors;
  std::thread([&] {
    for (const auto& use : std::vector<std::function<void()>>{
             [&] { (void)container.read(counterProvider); },
             [&] { auto sub = container.listen(counterProvider, [](int) {}); },
             [&] { counter.set(3); }, [&] { container.flush(); }}) {
      // Catching inside the loop lets the next use run, so each of the four has to fail by itself.
      // The join() below comes before errors is read, so the vector needs no lock.
      try {
        use();
      } catch (const ProviderThreadError& e) {
        errors.emplace_back(e.what());
      }
    }
  }).join();
  EXPECT_EQ(errors, std::vector<std::string>(
                        4, "the provider container was used off the thread that made it"));
  // Still 0, because the rejected set(3) left the state unchanged.
  EXPECT_EQ(container.read(counterProvider), 0);
}

}  // namespace
}  // namespace cashier
