/*
 * Checks how a ProviderContainer carries changes through providers that watch each other: when it
 * rebuilds, how often, and what happens on equal values, cycles and failures. Most tests change
 * the counter behind sourceProvider, bring its watchers up to date with flush() or read(), and
 * compare build counts and heard values. The provider itself is a shared constant, but its state
 * belongs to the container, so each test starts at 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/tests/counter_notifier.h"
#include "core/utils/logger.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using testing::Counter;

const auto sourceProvider = NotifierProvider<Counter>("sourceProvider");

TEST(ProviderGraph, RebuildDisposesTheOldValueOnceBeforeTheNewOneIsPublished) {
  std::vector<std::string> events;
  const Provider<std::string> labelProvider("labelProvider", [&](Ref& ref) {
    const std::string value = "v" + std::to_string(ref.watch(sourceProvider));
    events.push_back("build " + value);
    // The callback copies value because the local is gone by the time of the disposal. The events
    // vector outlives the container, so the last "dispose v2", which comes from the container's
    // end, is recorded too.
    ref.onDispose([&events, value] { events.push_back("dispose " + value); });
    return value;
  });
  {
    ProviderContainer container;
    auto sub = container.listen(labelProvider, [&](const auto& prev, const std::string& next) {
      events.push_back("publish " + prev.value_or("-") + ">" + next);
    });
    container.read(sourceProvider.notifier()).set(1);
    container.flush();
    container.read(sourceProvider.notifier()).set(2);
    container.flush();
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{"build v0", "dispose v0", "build v1", "publish v0>v1",
                                      "dispose v1", "build v2", "publish v1>v2", "dispose v2"}));
}

TEST(ProviderGraph, ABurstOfChangesInOneTurnRebuildsTheWatcherOnce) {
  int builds = 0;
  const Provider<int> doubledProvider("doubledProvider", [&](Ref& ref) {
    ++builds;
    return ref.watch(sourceProvider) * 2;
  });
  ProviderContainer container;
  std::vector<int> sourceChanges;
  std::vector<int> watcherChanges;
  auto s1 = container.listen(sourceProvider, [&](int v) { sourceChanges.push_back(v); });
  auto s2 = container.listen(doubledProvider, [&](int v) { watcherChanges.push_back(v); });
  ASSERT_EQ(builds, 1);

  auto& counter = container.read(sourceProvider.notifier());
  // Each set() reaches the source's own listener at once, while the watcher is rebuilt later. That
  // single rebuild sees 50, hence one change to 100.
  for (int i = 1; i <= 50; ++i) counter.set(i);
  EXPECT_EQ(builds, 1) << "rebuilds wait for the end of the turn";

  // The real loop: the flush is posted, not called by the test.
  ASSERT_TRUE(test_support::waitUntil([&] { return !watcherChanges.empty(); }));
  // Lets a flush that is still queued run, so that a surplus rebuild would show in the count.
  QCoreApplication::processEvents();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(watcherChanges, std::vector<int>{100});
  ASSERT_EQ(sourceChanges.size(), 50u) << "listeners of the source hear every change";
  EXPECT_EQ(sourceChanges.front(), 1);
  EXPECT_EQ(sourceChanges.back(), 50);
}

TEST(ProviderGraph, DiamondRebuildsItsBottomOnceWithFreshInputs) {
  int bottomBuilds = 0;
  const Provider<int> leftProvider("leftProvider",
                                   [](Ref& ref) { return ref.watch(sourceProvider) + 1; });
  const Provider<int> rightProvider("rightProvider",
                                    [](Ref& ref) { return ref.watch(sourceProvider) * 10; });
  const Provider<int> bottomProvider("bottomProvider", [&](Ref& ref) {
    ++bottomBuilds;
    // With the source at 1 the sides give 2 and 10, so the one change heard is 12. Rebuilding
    // after only one side was refreshed would have given 2 + 0 = 2 or 1 + 10 = 11 first.
    return ref.watch(leftProvider) + ref.watch(rightProvider);
  });
  ProviderContainer container;
  std::vector<int> seen;
  auto sub = container.listen(bottomProvider, [&](int v) { seen.push_back(v); });
  container.read(sourceProvider.notifier()).set(1);
  container.flush();
  EXPECT_EQ(bottomBuilds, 2);
  EXPECT_EQ(seen, std::vector<int>{12});
}

TEST(ProviderGraph, ReadsAreNeverStaleAndTheFlushDoesNotRebuildAgain) {
  int builds = 0;
  const Provider<int> doubledProvider("doubledProvider", [&](Ref& ref) {
    ++builds;
    return ref.watch(sourceProvider) * 2;
  });
  ProviderContainer container;
  EXPECT_EQ(container.read(doubledProvider), 0);
  container.read(sourceProvider.notifier()).set(5);
  // Reading rebuilds the outdated provider on the spot. The flush that follows finds it up to
  // date, so the count stays at 2.
  EXPECT_EQ(container.read(doubledProvider), 10);
  container.flush();
  EXPECT_EQ(builds, 2);
}

TEST(ProviderGraph, AnEqualValueStopsThePropagation) {
  int labelBuilds = 0;
  const Provider<bool> oddProvider("oddProvider",
                                   [](Ref& ref) { return ref.watch(sourceProvider) % 2 != 0; });
  const Provider<std::string> labelProvider("labelProvider", [&](Ref& ref) {
    ++labelBuilds;
    return std::string(ref.watch(oddProvider) ? "odd" : "even");
  });
  ProviderContainer container;
  std::vector<std::string> seen;
  auto sub = container.listen(labelProvider, [&](const std::string& v) { seen.push_back(v); });
  auto& counter = container.read(sourceProvider.notifier());
  // Going from 0 to 2 leaves oddProvider at false, so labelProvider is not rebuilt. The later 3
  // turns it to true and lets the change through.
  counter.set(2);
  container.flush();
  EXPECT_EQ(labelBuilds, 1) << "even stayed even";
  counter.set(3);
  container.flush();
  EXPECT_EQ(labelBuilds, 2);
  EXPECT_EQ(seen, std::vector<std::string>{"odd"});
}

TEST(ProviderGraph, ACycleFailsWithTheNamesOfItsProviders) {
  for (int length : {1, 2, 4}) {
    SCOPED_TRACE(length);
    // p0 watches p1, ..., the last watches p0.
    std::vector<std::unique_ptr<Provider<int>>> chain(length);
    // The builders hold chain by reference and look up their neighbour when they run, after every
    // slot has been filled. The modulo closes the ring: with length 4, p3 watches p0, and with
    // length 1, p0 watches itself.
    for (int i = 0; i < length; ++i) {
      chain[i] = std::make_unique<Provider<int>>(
          "p" + std::to_string(i) + "Provider",
          [&chain, i, length](Ref& ref) { return ref.watch(*chain[(i + 1) % length]) + 1; });
    }
    // The first name comes again at the end, so length 2 gives "p0Provider -> p1Provider ->
    // p0Provider".
    std::string expected = "dependency cycle: ";
    for (int i = 0; i < length; ++i) expected += "p" + std::to_string(i) + "Provider -> ";
    expected += "p0Provider";

    ProviderContainer container;
    try {
      (void)container.read(*chain[0]);
      ADD_FAILURE() << "no error";
    } catch (const ProviderCycleError& e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
}

TEST(ProviderGraph, AFailedBuildIsRethrownUntilItSucceedsAndReportedOnceFromTheFlush) {
  bool fail = false;
  const Provider<int> flakyProvider("flakyProvider", [&](Ref& ref) {
    // Watching before the throw means that sourceProvider is read in a failing build as well.
    const int v = ref.watch(sourceProvider);
    if (fail) throw std::runtime_error("no connection");
    return v;
  });
  const Provider<int> plusOneProvider("plusOneProvider",
                                      [&](Ref& ref) { return ref.watch(flakyProvider) + 1; });
  core::ScopedLogCapture logs;
  ProviderContainer container;
  auto sub = container.listen(plusOneProvider, [](int) {});

  fail = true;
  container.read(sourceProvider.notifier()).set(1);
  container.flush();
  EXPECT_THROW((void)container.read(plusOneProvider), std::runtime_error);
  EXPECT_EQ(
      logs.count(core::LogLevel::severe, "cashier.boot", "uncaught zone error: no connection"), 1u)
      << "the dependent's copy of the same error is not reported again";

  fail = false;
  // The flag is a plain variable that no provider watches, so clearing it triggers nothing and the
  // failed provider is invalidated by hand. The read then gives 1 + 1 = 2.
  container.invalidate(flakyProvider);
  EXPECT_EQ(container.read(plusOneProvider), 2);
}

}  // namespace
}  // namespace cashier
