/*
 * Checks when an auto-dispose provider is torn down: listeners, watchers and keep-alive links hold
 * it, and once the last of them is gone the next flush() removes it. The tests end a hold, flush,
 * and then ask contains() and the probe's counters whether the value survived, was rebuilt or was
 * disposed of.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"

namespace cashier {
namespace {

// Records builds and disposals of an auto-dispose provider.
struct Probe {
  int builds = 0;
  int disposals = 0;
};

class AutoDisposeTest : public ::testing::Test {
 protected:
  Probe probe;
  const Provider<int> sessionProvider{"sessionProvider",
                                      [this](Ref& ref) {
                                        ++probe.builds;
                                        // Registered anew by each build, so `disposals` counts
                                        // dropped builds and can be compared with `builds`.
                                        ref.onDispose([this] { ++probe.disposals; });
                                        return 42;
                                      },
                                      {.autoDispose = true}};
  // Declared last and therefore destroyed first: disposing of a live provider runs the hook above,
  // which still needs `probe`.
  ProviderContainer container;
};

TEST_F(AutoDisposeTest, GoesAtTheEndOfTheTurnAfterItsLastListenerLeft) {
  auto a = container.listen(sessionProvider, [](int) {});
  auto b = container.listen(sessionProvider, [](int) {});
  a.close();
  container.flush();
  EXPECT_TRUE(container.contains(sessionProvider));
  b.close();
  EXPECT_TRUE(container.contains(sessionProvider)) << "not torn down synchronously";
  container.flush();
  EXPECT_FALSE(container.contains(sessionProvider));
  EXPECT_EQ(probe.disposals, 1);
}

// Letting go only makes the provider a candidate for removal. The flush looks at its state at that
// moment, finds `b`, and keeps the first build.
TEST_F(AutoDisposeTest, AQuickReListenInTheSameTurnKeepsTheValue) {
  {
    auto a = container.listen(sessionProvider, [](int) {});
  }
  auto b = container.listen(sessionProvider, [](int) {});
  container.flush();
  EXPECT_EQ(probe.builds, 1);
  EXPECT_EQ(probe.disposals, 0);
}

TEST_F(AutoDisposeTest, AReadWithoutListenerLastsUntilTheFlush) {
  EXPECT_EQ(container.read(sessionProvider), 42);
  EXPECT_EQ(container.read(sessionProvider), 42);
  EXPECT_EQ(probe.builds, 1);
  container.flush();
  EXPECT_FALSE(container.contains(sessionProvider));
}

TEST_F(AutoDisposeTest, AKeepAliveLinkHoldsItUntilClosed) {
  KeepAliveLink link;
  const Provider<int> cachedProvider{"cachedProvider",
                                     [&](Ref& ref) {
                                       // The link is stored outside the build, so it holds the
                                       // provider until the test closes it, with no listener
                                       // involved.
                                       link = ref.keepAlive();
                                       return ref.watch(sessionProvider);
                                     },
                                     {.autoDispose = true}};
  EXPECT_EQ(container.read(cachedProvider), 42);
  container.flush();
  EXPECT_TRUE(container.contains(cachedProvider));
  EXPECT_TRUE(container.contains(sessionProvider)) << "watched by a kept provider";
  link.close();
  // One flush takes down the whole chain: removing cachedProvider drops the only watcher of
  // sessionProvider, which then goes too.
  container.flush();
  EXPECT_FALSE(container.contains(cachedProvider));
  EXPECT_FALSE(container.contains(sessionProvider)) << "its last watcher went with it";
  EXPECT_EQ(probe.disposals, 1);
}

TEST_F(AutoDisposeTest, AProviderThatIsNotAutoDisposeStays) {
  const Provider<int> keptProvider{"keptProvider",
                                   [this](Ref& ref) { return ref.watch(sessionProvider) + 1; }};
  {
    auto sub = container.listen(keptProvider, [](int) {});
  }
  container.flush();
  EXPECT_TRUE(container.contains(keptProvider));
  // Being watched is enough, even though nobody listens to keptProvider any more.
  EXPECT_TRUE(container.contains(sessionProvider)) << "a kept provider keeps what it watches";
}

TEST_F(AutoDisposeTest, ADisposedProviderStartsAfreshOnTheNextUse) {
  {
    auto sub = container.listen(sessionProvider, [](int) {});
  }
  container.flush();
  EXPECT_EQ(container.read(sessionProvider), 42);
  // One build for the listener and one for the read after disposal; the old value is not reused.
  EXPECT_EQ(probe.builds, 2);
}

TEST_F(AutoDisposeTest, ASubscriptionMayOutliveItsContainer) {
  ProviderSubscription outlives;
  {
    ProviderContainer shortLived;
    outlives = shortLived.listen(sessionProvider, [](int) {});
    EXPECT_TRUE(outlives.active());
  }
  // The container's end has already deactivated the subscription and disposed of the provider, so
  // close() finds nothing to do and the count stays at 1.
  EXPECT_FALSE(outlives.active());
  outlives.close();
  EXPECT_EQ(probe.disposals, 1);
}

}  // namespace
}  // namespace cashier
