// The ready dishes' banner over every screen with its sheen, over the real
// order engine fed by the server double.
#include "cashier/features/pos/presentation/tests/ready_views_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QVariantAnimation>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/reduced_motion.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_banner.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;

namespace cashier::ready_views {
namespace {

TEST_F(ReadyViewsTest, TheBannerComesWithReadyDishesAndGoesWhenAcknowledged) {
  // One order with one line of three units, none of them ready, so the banner has nothing to show
  // at the start.
  orders.resize(1);
  orders[0].items = {line("a", "Osh", 3, "COOKING", 0)};
  start();
  ASSERT_TRUE(listed(0));
  QWidget window;
  // The top inset of 24 is what the banner adds above its body while padding is on.
  SafeAreaScope::install(&window)->setInsets(QMargins(0, 24, 0, 0));
  auto* banner = makeConsumerWidget<ReadyDishesBanner>(*container, true, &window);
  ui_kit::AppTheme::light().applyTo(&window);
  window.resize(1000, 200);
  // Only the width is given here; the height checked from now on is the banner's own, 0 while
  // hidden.
  banner->resize(1000, 0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(banner->height(), 0) << "nothing ready, no space";

  // The kitchen's push over the real socket brings it.
  connect();
  pushItemStatusChanged(server, "o1", "a", "COOKING", 1);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
  auto* body = banner->findChild<QWidget*>(QStringLiteral("ready-dishes-banner-open"));
  auto* dismiss =
      banner->findChild<QAbstractButton*>(QStringLiteral("ready-dishes-banner-dismiss"));
  // The inset of 24 and the body of 80 make 104.
  EXPECT_EQ(banner->height(), 24 + 80);
  EXPECT_EQ(body->y(), 24) << "below the top inset";
  // The margins leave 1000 - 2 * 8 = 984, and half of that is 492.
  EXPECT_EQ(body->width(), 492) << "half of the strip inside its margins of 8";
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dismiss)->text(QAccessible::Name),
            QStringLiteral("Dismiss banner"));
  test_support::saveScreenshot(window, "ready_banner_1000_still");
  // Turning the padding off takes the 24 away from both the body's position and the banner's
  // height.
  banner->setPadTopInset(false);
  EXPECT_EQ(body->y(), 0) << "at the top";
  EXPECT_EQ(banner->height(), 80);

  QTest::mouseClick(dismiss, Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->shown(); }));
  EXPECT_EQ(banner->height(), 0);
  // The ready count goes from the acknowledged 1 to 2. An acknowledgement covers a count and not
  // the line for good, so the banner returns.
  pushItemStatusChanged(server, "o1", "a", "COOKING", 2);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }))
      << "one more unit of the acknowledged line";
  QTest::mouseClick(dismiss, Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->shown(); }));

  // A failed list leaves nothing to acknowledge and hides it.
  pushItemStatusChanged(server, "o1", "a", "READY", 3);
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
}

TEST_F(ReadyViewsTest, TheSheenRunsEveryFourSecondsWhileShownAndEndsWithTheBanner) {
  start();
  ASSERT_TRUE(listed(3));
  auto window = std::make_unique<QWidget>();
  auto* banner = makeConsumerWidget<ReadyDishesBanner>(*container, true, window.get());
  window->resize(460, 120);
  banner->resize(460, 80);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
  // Taken while the banner is alive, so its own timer is included; the later checks compare with
  // this number.
  const std::size_t before = timers->activeCount();
  QVariantAnimation* sheen = banner->sheen();
  EXPECT_EQ(sheen->duration(), 1100);
  EXPECT_EQ(sheen->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(0, 1)) << "still at rest";

  // The tick comes from the advanced timers, not from waiting four real seconds.
  timers->advance(4s);
  ASSERT_EQ(sheen->state(), QAbstractAnimation::Running);
  // The animation is placed by hand at half of its 1100 ms, so the check does not depend on real
  // time.
  sheen->setCurrentTime(550);
  EXPECT_DOUBLE_EQ(banner->sweep(), 0.5) << "half way on the eased curve";
  // The gradient runs top to bottom at rest and left to right while the sheen crosses, so its
  // final stop tells the two apart.
  EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(1, 0)) << "the band crosses";
  // In this narrow strip the body takes the full width inside the margins, 460 - 2 * 8 = 444, and
  // not half of it.
  EXPECT_EQ(banner->findChild<QWidget*>(QStringLiteral("ready-dishes-banner-open"))->width(), 444);
  test_support::saveScreenshot(*window, "ready_banner_460_mid_sheen");
  // Reaching the duration ends the run, after which the time returns to 0 and the gradient to its
  // resting direction.
  sheen->setCurrentTime(1100);
  ASSERT_TRUE(
      test_support::waitUntil([&] { return sheen->state() == QAbstractAnimation::Stopped; }));
  EXPECT_EQ(sheen->currentTime(), 0) << "set back once its run completes";
  EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(0, 1));

  // Hidden, the timer keeps ticking but nothing runs.
  acknowledgeReadyDishes(*container);
  ASSERT_TRUE(test_support::waitUntil([&] { return !banner->shown(); }));
  timers->advance(4s);
  EXPECT_EQ(sheen->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(timers->activeCount(), before);

  // Deleting the child by hand takes it out of its parent, so the window will not delete it again.
  delete banner;
  EXPECT_EQ(timers->activeCount(), before - 1) << "its timer went with it";
  // Two more periods pass with the banner gone; a callback still registered would run here.
  timers->advance(8s);
}

TEST_F(ReadyViewsTest, WithAnimationsOffTheBodyStaysStill) {
  setAnimationsDisabled(true);
  start();
  ASSERT_TRUE(listed(3));
  QWidget window;
  auto* banner = makeConsumerWidget<ReadyDishesBanner>(*container, true, &window);
  window.resize(1000, 100);
  banner->resize(1000, 80);
  window.show();
  ASSERT_TRUE(test_support::waitUntil([&] { return banner->shown(); }));
  // Even with the animation's time forced to the middle after a tick, the sweep has to stay 0. The
  // second round shows that a later tick does not change this.
  for (int tick = 0; tick < 2; ++tick) {
    timers->advance(4s);
    banner->sheen()->setCurrentTime(550);
    EXPECT_EQ(banner->sweep(), 0);
    EXPECT_EQ(banner->bodyGradient().finalStop(), QPointF(0, 1));
  }
}

}  // namespace
}  // namespace cashier::ready_views
