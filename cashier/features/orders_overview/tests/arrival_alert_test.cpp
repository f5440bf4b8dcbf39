/*
 * Checks how arriving outside orders are found and turned into a chime, from the tracker of known
 * ids up to the platform player. The tracker tests feed it successive lists and compare the ids
 * reported as new. The alert tests count chimes through a plain counter, and the provider tests
 * record the calls made on a fake player. The last test uses the real Qt player.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/orders_overview/application/aggregator_arrival_alert.h"
#include "cashier/features/orders_overview/data/qt_audio_player.h"
#include "cashier/features/orders_overview/providers/arrival_chime_provider.h"
#include "cashier/features/orders_overview/providers/audio_player_provider.h"
#include "test_support/fake_clock.h"
#include "test_support/fine_logs.h"
#include "test_support/recording_audio_player.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;

// An order made `minute` minutes after noon.
core::Order order(std::string id, int minute, OrderSource source = OrderSource::uzumTezkor,
                  OrderStatus status = OrderStatus::confirmed) {
  core::Order o;
  o.id = std::move(id);
  // Minutes may run past midnight: 1000 gives 04:40 on the next day, still later than order 499 at
  // 20:19.
  o.createdAt = core::DateTime::local(2025, 3, 5, 12, 0, 0).add(std::chrono::minutes(minute));
  o.source = source;
  o.status = status;
  return o;
}

std::vector<std::string> ids(const std::vector<core::Order>& orders) {
  std::vector<std::string> out;
  for (const auto& o : orders) out.push_back(o.id);
  return out;
}

using Ids = std::vector<std::string>;

// The rule used by the tracker and alert tests alike: an order counts when its source is anything
// but our own.
OrderSetTracker outsideOrders() {
  return OrderSetTracker([](const core::Order& o) { return o.source != OrderSource::own; });
}

TEST(OrderSetTracker, ReportsOrdersNewSinceTheLastListOldestFirstAndEachOnce) {
  OrderSetTracker tracker = outsideOrders();
  const auto a = order("a", 1);
  const auto b = order("b", 2);
  const auto c = order("c", 3);
  // The first list is the baseline: its orders become known but are not reported, or opening the
  // till would announce them all.
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({a, b, c}))), Ids{});

  // New ones come oldest first whatever the list's order; an id twice counts once;
  // an own order is not tracked at all.
  const auto late = order("late", 9);
  const auto early = order("early", 5);
  const auto mine = order("mine", 4, OrderSource::own);
  // Minutes 5 and 9 decide the order of the answer, although "late" stands first in the list and
  // again at its end.
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({late, a, b, c, early, mine, late}))),
            (Ids{"early", "late"}));

  // Gone and back again: still remembered.
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({c}))), Ids{});
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({a, b, c, early, late}))), Ids{});
}

TEST(OrderSetTracker, ForgetsTheOldestIdBeyondFiveHundredAndReportsItAgain) {
  OrderSetTracker tracker = outsideOrders();
  const auto first = order("first", 0);
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({first}))), Ids{});
  std::vector<core::Order> more;
  // Counts from 1, so with `first` the ids come to exactly the limit: 1 + 499 = 500.
  for (int i = 1; i < static_cast<int>(OrderSetTracker::kRemembered); ++i) {
    more.push_back(order("o" + std::to_string(i), i));
  }
  EXPECT_EQ(tracker.newlyMatching(core::List<core::Order>(more)).size(), more.size());
  // 500 remembered: the first is still known.
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({first}))), Ids{});

  // The 501st pushes it out, and it counts as new when it shows again.
  const auto extra = order("extra", 1000);
  // Seeing `first` again just above did not renew its place: it is still the oldest and the one to
  // go.
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({extra}))), Ids{"extra"});
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({first}))), Ids{"first"});
  // ...which in turn pushed out the next oldest, and no other.
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({more[1]}))), Ids{});
  // Checked after "o2" on purpose: reporting "o1" again adds an id to a full memory, which would
  // push "o2" out before it was looked at.
  EXPECT_EQ(ids(tracker.newlyMatching(core::List<core::Order>({more[0]}))), Ids{"o1"});
}

// Builds the alert over a function that returns the chime, as it expects, with a chime that merely
// counts its calls.
struct AlertFixture : ::testing::Test {
  int chimes = 0;
  AggregatorArrivalAlert alert{
      [this] { return AggregatorArrivalAlert::Chime([this] { ++chimes; }); }, outsideOrders()};
};

TEST_F(AlertFixture, OneChimeForEveryBatchOfOutsideOrdersWhileTheAlertIsOn) {
  // The baseline list stays silent even with the alert on.
  EXPECT_EQ(ids(alert.onOrders(core::List<core::Order>({order("before", 0)}), true)), Ids{});
  EXPECT_EQ(chimes, 0);

  const auto batch = core::List<core::Order>(
      {order("before", 0), order("uzum", 3), order("bot", 1, OrderSource::telegram),
       order("yandex", 2, OrderSource::yandexEats), order("mine", 4, OrderSource::own)});
  // Three outside orders are new, at minutes 1, 2 and 3, and share one chime; "before" is known
  // and "mine" is our own.
  EXPECT_EQ(ids(alert.onOrders(batch, true)), (Ids{"bot", "yandex", "uzum"}));
  EXPECT_EQ(chimes, 1);

  // Own orders never chime; nothing new, no chime.
  EXPECT_EQ(
      ids(alert.onOrders(core::List<core::Order>({order("mine2", 5, OrderSource::own)}), true)),
      Ids{});
  EXPECT_EQ(ids(alert.onOrders(batch, true)), Ids{});
  EXPECT_EQ(chimes, 1);
}

TEST_F(AlertFixture, OrdersThatCameWhileTheAlertWasOffNeverChimeLater) {
  // An empty baseline, so that "quiet" comes next as a new order and its silence is due to the
  // switch, not to being in the first list.
  alert.onOrders(core::List<core::Order>{}, true);
  const auto quiet = core::List<core::Order>({order("quiet", 1)});
  EXPECT_EQ(ids(alert.onOrders(quiet, false)), Ids{});
  // The list seen with the alert off was still remembered, so switching it on finds nothing new.
  EXPECT_EQ(ids(alert.onOrders(quiet, true)), Ids{});
  EXPECT_EQ(chimes, 0);
  EXPECT_EQ(
      ids(alert.onOrders(core::List<core::Order>({order("quiet", 1), order("loud", 2)}), true)),
      Ids{"loud"});
  EXPECT_EQ(chimes, 1);
}

// Runs the real chime provider over recorded players. Members are destroyed in reverse order, so
// the container goes first and its release call still finds the recorder and the clock.
class ArrivalChime : public test_support::FineLogs {
 protected:
  test_support::FakeClock clock;
  test_support::RecordingAudioPlayers players{clock, {"chime"}};
  std::unique_ptr<ProviderContainer> app = std::make_unique<ProviderContainer>(
      std::vector<Override>{audioPlayerFactoryProvider.overrideWithValue(players.factory())});
};

TEST_F(ArrivalChime, RestartsItsOnePlayerOnEveryChimeAndReleasesItWithTheProvider) {
  const auto chime = app->read(arrivalChimeProvider);
  chime();
  // A second read gives the same cached closure, hence one player for two chimes.
  app->read(arrivalChimeProvider)();
  EXPECT_EQ(players.made(), 1U);
  EXPECT_EQ(players.calls(),
            (std::vector<std::string>{"chime stop", "chime play audio/queue_chime.wav",
                                      "chime stop", "chime play audio/queue_chime.wav"}));
  // Destroying the container disposes the provider, which runs its release hook.
  app.reset();
  EXPECT_EQ(players.calls().back(), "chime release");
}

TEST_F(ArrivalChime, APlayerThatRefusesIsLoggedAndNothingEscapes) {
  // One try block covers both calls, so a refusal of either ends in one warning. Each round has
  // its own container, or the second would reuse the first one's player.
  for (const char* call : {"stop", "play"}) {
    SCOPED_TRACE(call);
    test_support::RecordingAudioPlayers refusing(clock, {"chime"});
    refusing.failOn("chime", call);
    ProviderContainer container({audioPlayerFactoryProvider.overrideWithValue(refusing.factory())});
    core::ScopedLogCapture capture;
    EXPECT_NO_THROW(container.read(arrivalChimeProvider)());
    EXPECT_EQ(capture.count(core::LogLevel::warning, "cashier.aggregator.chime",
                            std::string("signal chalinmadi: chime ") + call + " refused"),
              1U);
  }
}

// Without a sound device the platform player must still be made, take the
// shipped asset and let go of everything.
TEST(QtAudioPlayer, TakesTheShippedAssetAndReleases) {
  // The ":/" prefix looks the file up among the resources built into the program, not on disk.
  for (const auto asset : {kNumberWordsAsset, kQueueChimeAsset}) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/") + QString::fromUtf8(asset.data(), asset.size())))
        << asset;
  }
  QtAudioPlayer player;
  EXPECT_TRUE(player.holdsPlayer());
  player.setSource(kNumberWordsAsset);
  player.setVolume(1.0);
  player.seek(std::chrono::milliseconds(5330));
  player.pause();
  player.play(kQueueChimeAsset);
  player.stop();
  player.release();
  EXPECT_FALSE(player.holdsPlayer());
  player.resume();  // a released player does nothing
}

}  // namespace
}  // namespace cashier
