/*
 * Drives future and stream providers through a real ProviderContainer and compares the states a
 * listener receives, turned into short strings, with an expected sequence. Loads sleep on a fake
 * clock, so a test picks the moment at which they finish; stream events come straight from
 * StreamControllers. A change usually takes two steps: something is invalidated or set, then
 * flush() rebuilds what depends on it, and after that time is advanced or the next event is added.
 * Coroutines that have to wait in readFuture are resumed by the Qt event loop, so those tests turn
 * it before they look at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/providers/stream_provider.h"
#include "cashier/core/providers/tests/counter_notifier.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using testing::Counter;

// What a listener saw, as text: "loading", "loading(3)", "3", "error(3): boom".
template <typename T>
std::string describe(const AsyncValue<T>& v) {
  std::string held = v.hasValue() ? std::to_string(*v.value()) : "";
  // Loading is tested before the error, so a refresh that follows a failure reads as loading.
  // Without a held value the parentheses vanish here, but an error keeps them: "error(): boom".
  if (v.isLoading()) return held.empty() ? "loading" : "loading(" + held + ")";
  if (v.hasError()) return "error(" + held + "): " + v.errorText();
  return held;
}

// Turns the outcome of a task into plain variables. Callers drop the returned task: a QCoro
// coroutine starts at once and runs on after its Task object is gone. `value` and `error` are
// references, so they must live until the awaited task has finished. On failure `value` is left as
// it was, so callers reset it before reusing it.
template <typename T>
QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T>& value, std::string& error) {
  try {
    value = co_await task;
  } catch (const std::exception& e) {
    error = e.what();
  }
}

TEST(AsyncValue, WhenHandsEveryStateToOneBranchInOneOrder) {
  using V = AsyncValue<int>;
  const auto boom = std::make_exception_ptr(std::runtime_error("boom"));
  const auto held = [](const int* previous) {
    return previous ? "(" + std::to_string(*previous) + ")" : std::string();
  };
  // Refreshing takes precedence over a stored error. data(3).failed(boom).refreshing() reaches the
  // loading branch with a pointer to 3, while error(boom).refreshing() has no value to offer and
  // reaches it with null, hence the bare "loading".
  const std::vector<std::pair<V, std::string>> cases = {
      {V::loading(), "loading"},
      {V::data(3), "value 3"},
      {V::data(3).refreshing(), "loading(3)"},
      {V::error(boom), "error: boom"},
      {V::data(3).failed(boom), "error(3): boom"},
      {V::error(boom).refreshing(), "loading"},
      {V::data(3).failed(boom).refreshing(), "loading(3)"},
  };
  for (const auto& [value, expected] : cases) {
    // The expected text labels a failure, since the loop runs the same assertion for all the
    // cases.
    SCOPED_TRACE(expected);
    EXPECT_EQ(value.when([&](const int* previous) { return "loading" + held(previous); },
                         [](const int& v) { return "value " + std::to_string(v); },
                         [&](const std::exception_ptr& error, const int* previous) {
                           return "error" + held(previous) + ": " + describeError(error);
                         }),
              expected);
  }
}

// A fetch that takes `delay` of virtual time and answers the multiplier times 10,
// or fails while `fail` is set.
class FutureProviderTest : public ::testing::Test {
 protected:
  // Declaration order matters: the timers are built on the clock, and the container comes after
  // the timers and providers, so it is destroyed before them.
  test_support::FakeClock clock;
  FakeTimerFactory timers{clock};
  bool fail = false;
  std::chrono::milliseconds delay = 1s;
  const NotifierProvider<Counter> multiplierProvider{"multiplierProvider"};
  // The multiplier, the failure flag and the delay are all read before the coroutine suspends. A
  // load in flight therefore keeps the settings it started with, and a test must change them
  // before the rebuild that should use them. Nothing touches `ref` after the sleep, so no
  // mounted() check is needed there.
  const FutureProvider<int> fetchProvider{"fetchProvider", [this](Ref& ref) -> QCoro::Task<int> {
                                            const int m = ref.watch(multiplierProvider);
                                            const bool failing = fail;
                                            co_await sleepFor(timers, delay);
                                            if (failing) throw std::runtime_error("boom");
                                            co_return m * 10;
                                          }};
  ProviderContainer container;
  std::vector<std::string> seen;

  // Fires immediately, so the initial "loading" is the first entry in `seen`. The caller must hold
  // the returned subscription for as long as it wants states recorded.
  ProviderSubscription record() {
    return container.listen(
        fetchProvider, [this](const AsyncValue<int>& v) { seen.push_back(describe(v)); }, true);
  }
};

TEST_F(FutureProviderTest, LoadsThenKeepsThePreviousValueThroughARefreshAndAFailure) {
  auto sub = record();
  timers.advance(1s);
  container.invalidate(fetchProvider);
  // invalidate() only marks the provider. The flush runs the builder, which starts the sleep that
  // the next advance completes; advancing first would leave the new load pending.
  container.flush();
  timers.advance(1s);
  fail = true;
  container.invalidate(fetchProvider);
  container.flush();
  timers.advance(1s);
  // The multiplier is 0, so both good loads answer 0 * 10 = 0. From the second load on the old
  // value travels along, as "loading(0)" and then inside the error.
  EXPECT_EQ(seen, (std::vector<std::string>{"loading", "0", "loading(0)", "0", "loading(0)",
                                            "error(0): boom"}));
  const auto last = container.read(fetchProvider);
  EXPECT_TRUE(last.hasError() && !last.isLoading());
  EXPECT_EQ(last.requireValue(), 0) << "the previous value is still at hand";
}

// Three loads overlap: multiplier 0 with 1 s, multiplier 1 with 10 s and multiplier 2 with 1 s.
// Advancing 15 s passes all three deadlines, yet only the last may publish: 2 * 10 = 20. A late 10
// from the second load would otherwise end up as the final state.
TEST_F(FutureProviderTest, TheResultOfASupersededLoadIsDropped) {
  auto sub = record();
  delay = 10s;
  container.read(multiplierProvider.notifier()).set(1);  // restarts the load, 10 s
  container.flush();
  delay = 1s;
  container.read(multiplierProvider.notifier()).set(2);  // and again, 1 s
  container.flush();
  timers.advance(15s);
  EXPECT_EQ(seen.back(), "20");
  EXPECT_EQ(*container.read(fetchProvider).value(), 20)
      << "the slower first loads finished later and were dropped";
}

TEST_F(FutureProviderTest, ADisposedProviderIgnoresItsLateResult) {
  const FutureProvider<int> shortLivedProvider{"shortLivedProvider",
                                               [this](Ref&) -> QCoro::Task<int> {
                                                 co_await sleepFor(timers, 1s);
                                                 co_return 1;
                                               },
                                               {.autoDispose = true}};
  {
    // The subscription dies with this block, while the load is still asleep. The flush below then
    // disposes of the provider.
    auto sub = container.listen(shortLivedProvider, [](const AsyncValue<int>&) {});
  }
  container.flush();
  ASSERT_FALSE(container.contains(shortLivedProvider));
  timers.advance(1s);  // the coroutine ends with nowhere to land
  // Checked again after the load has finished, because a late result must not bring the provider's
  // element back.
  EXPECT_FALSE(container.contains(shortLivedProvider));
}

TEST_F(FutureProviderTest, ReadFutureWaitsForTheValueOrItsError) {
  std::optional<int> value;
  std::string error;
  capture(container.readFuture(fetchProvider), value, error);
  timers.advance(1s);
  // The load is complete after the advance, but the waiting coroutine is resumed on a later
  // event-loop turn, so the loop has to run before the value shows up.
  ASSERT_TRUE(test_support::waitUntil([&] { return value.has_value(); }));
  EXPECT_EQ(value, 0);

  value.reset();
  capture(container.readFuture(fetchProvider), value, error);
  // No event loop runs between the call and this check, so an already settled value must arrive
  // without suspending the caller.
  EXPECT_EQ(value, 0) << "a settled value is answered at once";

  fail = true;
  // There is no flush here: readFuture itself has to notice the mark and wait for the new load.
  // The old 0 is still held while refreshing, but it must not be taken for the answer.
  container.invalidate(fetchProvider);
  value.reset();
  capture(container.readFuture(fetchProvider), value, error);
  timers.advance(1s);
  ASSERT_TRUE(test_support::waitUntil([&] { return !error.empty(); }));
  EXPECT_FALSE(value.has_value());
  EXPECT_EQ(error, "boom");
}

TEST_F(FutureProviderTest, ReadFutureFailsWhenTheContainerGoesFirst) {
  std::optional<int> value;
  std::string error;
  {
    ProviderContainer shortLived;
    // The container is destroyed while the load sleeps and the caller waits. The waiter must get
    // an error instead of hanging, although the clock has not moved yet.
    capture(shortLived.readFuture(fetchProvider), value, error);
  }
  ASSERT_TRUE(test_support::waitUntil([&] { return !error.empty(); }));
  EXPECT_EQ(error, "the container went away while a value was awaited");
  timers.advance(1s);  // the orphaned load ends quietly
  EXPECT_FALSE(value.has_value());
}

// Stays loading until settle() is called, which lets a test decide from exactly which call stack
// the value becomes available.
class Pending : public Notifier<AsyncValue<int>> {
 public:
  void settle(int v) { setState(AsyncValue<int>::data(v)); }

 protected:
  AsyncValue<int> build() override { return AsyncValue<int>::loading(); }
};

// Records what the awaiting coroutine saw, and whether it ran while `busy` was set.
QCoro::Task<> awaitPending(ProviderContainer& container, const NotifierProvider<Pending>& provider,
                           const bool& busy, std::string& seen) {
  try {
    seen = std::to_string(co_await container.readFuture(provider));
  } catch (const ProviderDisposedError& e) {
    seen = e.what();
  }
  // `busy` is a reference, so it is read at the moment of resumption and not when the wait began.
  // Resuming inside settle() or the container's destructor would find it true and add the suffix,
  // which breaks the comparison in the test.
  if (busy) seen += " (resumed inside the call that settled it)";
}

TEST(ReadFuture, ResumesOnALaterTurnNeverInsideTheChangeOrTheContainersDestructor) {
  const NotifierProvider<Pending> pendingProvider("pendingProvider");
  auto container = std::make_unique<ProviderContainer>();
  bool busy = false;
  std::string seen;
  awaitPending(*container, pendingProvider, busy, seen);
  busy = true;
  container->read(pendingProvider.notifier()).settle(3);
  busy = false;
  // Still empty although the value is settled: the resumption is only queued, and processEvents()
  // delivers it.
  EXPECT_EQ(seen, "");
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, "3");

  seen.clear();
  // The rebuild returns the notifier to loading. Without it the second wait would find 3 and
  // finish at once, leaving nothing for the destructor to interrupt.
  container->invalidate(pendingProvider);
  container->flush();
  awaitPending(*container, pendingProvider, busy, seen);
  busy = true;
  container.reset();
  busy = false;
  EXPECT_EQ(seen, "");
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, "the container went away while a value was awaited");
}

TEST(StreamProvider, FollowsTheStreamOfItsCurrentSource) {
  // The controllers are declared before the container and so outlive it, along with the
  // subscriptions its provider holds on them.
  StreamController<int> first;
  StreamController<int> second;
  const NotifierProvider<Counter> sourceProvider{"sourceProvider"};
  const StreamProvider<int> eventsProvider{"eventsProvider", [&](Ref& ref) {
                                             switch (ref.watch(sourceProvider)) {
                                               case 0:
                                                 return first.stream();
                                               case 1:
                                                 return second.stream();
                                               default:
                                                 return Stream<int>();
                                             }
                                           }};
  ProviderContainer container;
  std::vector<std::string> seen;
  auto sub = container.listen(
      eventsProvider, [&](const AsyncValue<int>& v) { seen.push_back(describe(v)); }, true);
  // Events reach the listener synchronously, without a flush. Only the switch of source below
  // needs one, because it goes through a rebuild of the provider.
  first.add(1);
  first.add(2);
  first.addError(std::make_exception_ptr(std::runtime_error("socket")));
  container.read(sourceProvider.notifier()).set(1);
  container.flush();
  // The rebuild cancelled the subscription to `first`, so 99 must not appear in `seen`.
  first.add(99);  // the old source is no longer followed
  second.add(3);
  // Source 2 gives a stream without events, so the provider stays at "loading(3)", and neither
  // controller has a listener left.
  container.read(sourceProvider.notifier()).set(2);
  container.flush();
  EXPECT_FALSE(first.hasListeners());
  EXPECT_FALSE(second.hasListeners());
  EXPECT_EQ(seen, (std::vector<std::string>{"loading", "1", "2", "error(2): socket", "loading(2)",
                                            "3", "loading(3)"}));
}

TEST(StreamProvider, AnAutoDisposeStreamProviderStopsListeningWithItsLastListener) {
  StreamController<int> fiscalEvents;
  int disposed = 0;
  const StreamProvider<int> fiscalProvider{"fiscalProvider",
                                           [&](Ref& ref) {
                                             ref.onDispose([&] { ++disposed; });
                                             return fiscalEvents.stream();
                                           },
                                           {.autoDispose = true}};
  ProviderContainer container;
  {
    auto sub = container.listen(fiscalProvider, [](const AsyncValue<int>&) {});
    EXPECT_TRUE(fiscalEvents.hasListeners());
  }
  // The subscription to the stream is cancelled when the provider is disposed in this flush, not
  // when `sub` goes out of scope.
  container.flush();
  EXPECT_FALSE(fiscalEvents.hasListeners());
  EXPECT_EQ(disposed, 1);
}

// Stream::value calls onData from inside listen(), while performBuild is still running. The
// element stores its loading state before it listens, so the 0 lands on top of it; in the opposite
// order "loading" would overwrite the value. The empty stream calls nothing and stays loading.
TEST(StreamProvider, AValueGivenWhileListeningLandsAfterTheBuild) {
  const StreamProvider<int> disconnectedProvider{"disconnectedProvider",
                                                 [](Ref&) { return Stream<int>::value(0); }};
  const StreamProvider<int> silentProvider{"silentProvider", [](Ref&) { return Stream<int>(); }};
  ProviderContainer container;
  EXPECT_EQ(describe(container.read(disconnectedProvider)), "0");
  EXPECT_EQ(describe(container.read(silentProvider)), "loading");
}

// Sets 1, 1, 2 through `change` and returns the watcher's builds after each
// flush and what a listener heard.
template <typename P, typename Change, typename Text>
std::pair<std::vector<int>, std::vector<std::string>> watchEqualValues(const P& provider,
                                                                       Change change, Text text) {
  int builds = 0;
  const Provider<int> watcherProvider("watcherProvider", [&](Ref& ref) {
    (void)ref.watch(provider);
    // Returns a new number on each build, so the watcher's own value doubles as its build count.
    return ++builds;
  });
  ProviderContainer container;
  std::vector<std::string> heard;
  auto listening = container.listen(provider, [&](const auto& v) { heard.push_back(text(v)); });
  // Keeps the watcher in use, so that each flush rebuilds it when it has become stale.
  auto watching = container.listen(watcherProvider, [](int) {});
  std::vector<int> buildsAfter;
  for (int value : {1, 1, 2}) {
    change(container, value);
    // Flushing after every value keeps the changes apart; a single flush at the end would merge
    // them into one rebuild and hide the difference.
    container.flush();
    buildsAfter.push_back(builds);
  }
  return {buildsAfter, heard};
}

// A stream's watchers follow its value, a notifier's watchers every setState.
TEST(Providers, AnEventEqualToTheCurrentValueRebuildsNoWatcherWhereAnEqualStateDoes) {
  const NotifierProvider<Counter> counterProvider{"counterProvider"};
  StreamController<int> events;
  const StreamProvider<int> eventsProvider{"eventsProvider", [&](Ref&) { return events.stream(); }};
  const auto [counterBuilds, counterHeard] = watchEqualValues(
      counterProvider,
      [&](ProviderContainer& c, int v) { c.read(counterProvider.notifier()).set(v); },
      [](int v) { return std::to_string(v); });
  // The first build counts 1, then each set() adds one, the repeated 1 included: 2, 3, 4.
  EXPECT_EQ(counterBuilds, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(counterHeard, (std::vector<std::string>{"1", "1", "2"}));

  const auto [eventBuilds, eventHeard] = watchEqualValues(
      eventsProvider, [&](ProviderContainer&, int v) { events.add(v); },
      [](const AsyncValue<int>& v) { return describe(v); });
  // The repeated 1 adds no build, so the counts are 2, 2, 3, yet the listener still hears all
  // three events.
  EXPECT_EQ(eventBuilds, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(eventHeard, (std::vector<std::string>{"1", "1", "2"}));
}

}  // namespace
}  // namespace cashier
