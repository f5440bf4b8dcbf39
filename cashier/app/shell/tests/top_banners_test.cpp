// The banner column above the application, and the stale-shift rule it reads.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <memory>
#include <vector>

#include "cashier/app/shell/top_banners.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_banner.h"
#include "cashier/features/pos/providers/ready_banner_visible_provider.h"
#include "cashier/features/shifts/domain/stale_shift.h"
#include "cashier/features/updates/presentation/update_banner.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;
using core::DateTime;

namespace cashier {
namespace {

// Sets just the fields these tests need and leaves the rest of the shift at its defaults. An empty
// accountingDate stands for a shift without an accounting day.
core::Shift shift(core::ShiftStatus status, std::optional<DateTime> accountingDate) {
  core::Shift s;
  s.shiftNumber = "12";
  s.status = status;
  s.accountingDate = accountingDate;
  return s;
}

// The clock stands at five past midnight on purpose. A shift dated 23:59 the evening before is six
// minutes old and already stale, so the rule goes by calendar day and not by hours passed.
TEST(IsStaleShift, OnlyAnOpenShiftOfAnEarlierDayIsStale) {
  const DateTime now = DateTime::local(2026, 3, 2, 0, 5);
  struct Case {
    const char* name;
    std::optional<core::Shift> shift;
    bool stale;
  };
  // The row from a year ago has the same month and day as now, so a comparison that left out the
  // year would fail on it. The closed shift is the oldest by day within its month, yet its status
  // alone keeps it from being stale.
  const std::vector<Case> cases{
      {"no shift", std::nullopt, false},
      {"no accounting day", shift(core::ShiftStatus::open, std::nullopt), false},
      {"today", shift(core::ShiftStatus::open, DateTime::local(2026, 3, 2)), false},
      {"late yesterday", shift(core::ShiftStatus::open, DateTime::local(2026, 3, 1, 23, 59)), true},
      {"a year ago on this day", shift(core::ShiftStatus::open, DateTime::local(2025, 3, 2)), true},
      {"tomorrow", shift(core::ShiftStatus::open, DateTime::local(2026, 3, 3)), false},
      {"closed last week", shift(core::ShiftStatus::closed, DateTime::local(2026, 2, 23)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isStaleShift(c.shift, now), c.stale);
  }
  // The calendar day as each value holds it, without converting zones.
  EXPECT_FALSE(isStaleShift(shift(core::ShiftStatus::open, DateTime::utc(2026, 3, 2)),
                            DateTime::local(2026, 3, 2, 0, 5)));
}

// Shows the banner column in a real window, with a fake clock and a stream of update states that
// the tests feed by hand.
class TopBannersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = makeConsumerWidget<TopBanners>(container);
    ui_kit::AppTheme::light().applyTo(window);
    child = new QLabel(QStringLiteral("the application"));
    window->setChild(child);
    window->resize(1280, 400);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The update banner hears of updates once the first frame is up.
    ASSERT_TRUE(test_support::waitUntil([&] { return updates.hasListeners(); }, 5s));
  }
  // The window was made without a parent, so the fixture deletes it; the child goes with it. This
  // runs before the members are destroyed, so the widgets are gone while their container still
  // exists.
  void TearDown() override { delete window; }

  // The order of these members matters. The clock is handed to the timers, and the container's
  // overrides use the timers and the update stream, so each must be built before its user and
  // destroyed after it.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  StreamController<updater::UpdaterState> updates;
  ProviderContainer container{{
      timerFactoryProvider.overrideWithValue(timers),
      updaterStateProvider.overrideWith([this](Ref&) { return updates.stream(); }),
  }};
  TopBanners* window = nullptr;
  QLabel* child = nullptr;
};

// Switches on the demo strip and the update banner, while the stale-shift and ready banners stay
// without content, and checks the vertical order of all four.
TEST_F(TopBannersTest, StacksTheBannersInOrderAboveTheChild) {
  container.read(connectionConfigProvider.notifier())
      .setState(ConnectionConfig::demoConnection("till-1"));
  updates.add({.phase = updater::UpdatePhase::readyToApply, .version = QStringLiteral("1.104.0")});
  auto* update = window->findChild<UpdateBanner*>();
  // Positions are read once the update banner has reached its height of 48; before that the layout
  // may still be moving.
  ASSERT_TRUE(test_support::waitUntil([&] { return update->height() == 48; }, 5s));
  std::vector<int> tops;
  for (const char* key :
       {"demo-banner", "update-banner", "stale-shift-strip", "ready-dishes-banner"}) {
    auto* banner = window->findChild<QWidget*>(QString::fromUtf8(key));
    ASSERT_NE(banner, nullptr) << key;
    tops.push_back(banner->y());
  }
  tops.push_back(child->y());
  // is_sorted accepts equal values, which is needed because a banner without height can share its
  // top with the widget after it.
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  EXPECT_GT(child->y(), 0);
  // QRect::bottom() is y + height - 1, hence the 1. The child must reach the window's lower edge
  // exactly.
  EXPECT_EQ(child->geometry().bottom() + 1, window->height());
  test_support::saveScreenshot(*window, "top_banners_demo_and_update");
}

// Walks through the states in turn: update only, stale shift, today's shift, then demo. Going back
// to today's shift first makes sure that the last change comes from demo mode alone.
TEST_F(TopBannersTest, TheChildLeavesTheTopInsetToABannerThatCoversIt) {
  EXPECT_TRUE(window->childKeepsTopInset());
  updates.add({.phase = updater::UpdatePhase::readyToApply, .version = QStringLiteral("1.104.0")});
  // There is no change to wait for here, so the pending events are handled once before checking
  // that the flag stayed as it was.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->childKeepsTopInset()) << "the update banner does not count";

  // Taken from the fake clock, the same source the banners read. One day earlier on it makes the
  // open shift stale whatever the real date is.
  const DateTime today = timers->clock().now().toLocal();
  container.read(currentShiftProvider.notifier())
      .setState(shift(core::ShiftStatus::open, today.subtract(std::chrono::hours(24))));
  ASSERT_TRUE(test_support::waitUntil([&] { return !window->childKeepsTopInset(); }, 5s));
  container.read(currentShiftProvider.notifier()).setState(shift(core::ShiftStatus::open, today));
  ASSERT_TRUE(test_support::waitUntil([&] { return window->childKeepsTopInset(); }, 5s));

  container.read(connectionConfigProvider.notifier())
      .setState(ConnectionConfig::demoConnection("till-1"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !window->childKeepsTopInset(); }, 5s));
}

// The column sets the padding flag of the ready banner even while that banner has nothing to show,
// so the test needs no ready dishes.
TEST_F(TopBannersTest, TheReadyBannerLeavesTheTopInsetToTheDemoStripAbove) {
  auto* ready = window->findChild<ReadyDishesBanner*>();
  ASSERT_NE(ready, nullptr);
  EXPECT_TRUE(ready->padTopInset());
  container.read(connectionConfigProvider.notifier())
      .setState(ConnectionConfig::demoConnection("till-1"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !ready->padTopInset(); }, 5s));
}

TEST(TopBanners, AVisibleReadyBannerCoversTheTopInset) {
  ProviderContainer container{{
      readyBannerVisibleProvider.overrideWithValue(true),
      updaterStateProvider.overrideWith([](Ref&) { return Stream<updater::UpdaterState>(); }),
  }};
  auto* banners = makeConsumerWidget<TopBanners>(container);
  // Checked without showing the window or waiting, so the flag must already be right when the
  // constructor returns.
  EXPECT_FALSE(banners->childKeepsTopInset());
  // Deleted by hand because it has no parent, and before the container it was made from goes out
  // of scope.
  delete banners;
}

}  // namespace
}  // namespace cashier
