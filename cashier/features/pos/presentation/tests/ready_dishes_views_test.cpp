// The ready dishes' design rules and their full-screen list, over the real
// order engine fed by the server double.
#include "cashier/features/pos/presentation/tests/ready_views_fixture.h"

#include <QtTest/qtestsystem.h>
#include <QApplication>
#include <QEnterEvent>
#include <QVariantAnimation>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_screen.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/ready_tones.h"

using namespace std::chrono_literals;

namespace cashier::ready_views {
namespace {

// The rule is not a steady climb. Strips of 300, 460 and 466 are filled whole, yet 500 gives 420,
// and 1000 gives its half, 500. Half of 500 would be 250, so the half has a lower bound of 420.
// Zero and negative widths both give 0, so a strip not yet laid out asks for no negative size.
TEST(ReadyDishDesign, TheBannerBodyFillsANarrowStripAndHalfAWideOne) {
  const std::vector<std::pair<double, double>> cases{{460, 460}, {500, 420}, {1000, 500}, {0, 0},
                                                     {-5, 0},    {466, 466}, {300, 300}};
  for (const auto& [available, body] : cases) {
    SCOPED_TRACE(available);
    EXPECT_DOUBLE_EQ(readyBannerFillWidth(available), body);
  }
}

TEST(ReadyDishDesign, TheSheenCrossesFromBeyondTheLeftToBeyondTheRight) {
  const QColor base = ui_kit::ReadyTones::sand();
  const QColor shine(0xCD, 0xBC, 0x96);  // the sand 28 % of the way to the brown
  // Stops that clamp to one place are one stop: the later colour holds.
  struct Case {
    double t;
    QGradientStops stops;
  };
  // The expected stops fit a band whose centre sits at 1.68t - 0.34 and whose edges lie 0.34 to
  // either side. At t = 0.5 the centre is 0.5 and the edges are 0.16 and 0.84. At t = 0.1 the raw
  // places are -0.512, -0.172 and 0.168; the first two clamp to 0, where the shine replaces the
  // sand, so two stops remain.
  for (const Case& c : std::vector<Case>{{0.5, {{0.16, base}, {0.5, shine}, {0.84, base}}},
                                         {0.1, {{0, shine}, {0.168, base}}}}) {
    SCOPED_TRACE(c.t);
    const QLinearGradient g = readyBannerGradient(c.t);
    EXPECT_EQ(g.start(), QPointF(0, 0));
    EXPECT_EQ(g.finalStop(), QPointF(1, 0)) << "left to right";
    // The loop below indexes both lists, so a wrong count has to end the test here.
    ASSERT_EQ(g.stops().size(), c.stops.size());
    for (int i = 0; i < c.stops.size(); ++i) {
      EXPECT_NEAR(g.stops()[i].first, c.stops[i].first, 1e-9);
      EXPECT_EQ(g.stops()[i].second, c.stops[i].second);
    }
  }
  // At the end the band has left: only sand is seen.
  const QLinearGradient end = readyBannerGradient(1);
  // At t = 1 the centre is 1.34, so the band's left edge lands on 1.0. The colour of the first
  // stop also fills everything before it, which paints the whole banner sand.
  EXPECT_EQ(end.finalStop(), QPointF(1, 0));
  EXPECT_NEAR(end.stops().front().first, 1.0, 1e-9);
  EXPECT_EQ(end.stops().front().second, base);
  // Zero and below select the resting look: a vertical two-stop gradient in place of the moving
  // band.
  for (const double still : {0.0, -1.0}) {
    const QLinearGradient g = readyBannerGradient(still);
    EXPECT_EQ(g.finalStop(), QPointF(0, 1)) << "top to bottom";
    ASSERT_EQ(g.stops().size(), 2);
    EXPECT_EQ(g.stops()[0].second, QColor(0xF5, 0xE9, 0xCE)) << "18 % towards white";
    EXPECT_EQ(g.stops()[1].second, base);
  }
}

TEST(ReadyDishDesign, TheMetaLineKeepsWhatIsSaid) {
  // Parts are trimmed, missing and blank ones are dropped, and the rest are joined, so no
  // separator is left hanging where the second and third parts were.
  EXPECT_EQ(readyDishMetaLine({QStringLiteral("  Aziza "), std::nullopt, QStringLiteral("  "),
                               QStringLiteral("#101")}),
            QStringLiteral("Aziza · #101"));
  // A null and an empty QString compare equal, so this accepts either when nothing is left to say.
  EXPECT_EQ(readyDishMetaLine({std::nullopt, QString()}), QString());
}

TEST(ReadyDishDesign, TheDialogPanelFollowsTheWindowButStaysInIt) {
  // The widths agree with 82 % of the window held between 640 and 1600. 1000 gives 820; 2400 would
  // give 1968 and is cut to 1600; 700 would give 574 and is raised to 640. The lower bound also
  // holds at 390.
  for (const auto& [window, panel] :
       std::vector<std::pair<int, double>>{{700, 640}, {1000, 820}, {2400, 1600}, {390, 640}}) {
    SCOPED_TRACE(window);
    QWidget w;
    w.resize(window, 800);
    EXPECT_DOUBLE_EQ(readyModalPanelWidth(&w), panel);
  }
}

TEST_F(ReadyViewsTest, TheScreenShowsEachDishWithItsCountStatusAndPlace) {
  start();
  // Waits for the loaded list before the screen is built, so the tile checks below need no
  // polling.
  ASSERT_TRUE(listed(3));
  // The empty function means there is nowhere to go back to. The screen has no parent, so `owner`
  // deletes it when the body ends, before TearDown runs.
  auto* screen = makeConsumerWidget<ReadyDishesScreen>(*container, std::function<void()>());
  std::unique_ptr<QWidget> owner(screen);
  ui_kit::AppTheme::light().applyTo(screen);
  screen->resize(1366, 600);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-title-bar")), nullptr)
      << "the desktop has no title bar";
  ASSERT_TRUE(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-list"))->isVisible());
  struct Expect {
    const char* badge;
    const char* status;
    QColor color;
    const char* chip;
  };
  // Each row traces one order of the fixture. The first has 2 of 3 ready at a known table, whose
  // label loses its outer spaces. The takeaway has no table and the third order's table is not on
  // the floor plan, so both show their order number instead. The third line reports 0 ready, but
  // its order is ready as a whole, so both portions count.
  const std::vector<Expect> expected{
      {"2", "2/3 ready", ui_kit::ReadyTones::partial(), "Terrace"},
      {"1", "Ready", ui_kit::ReadyTones::whole(), "102"},
      {"2", "Ready", ui_kit::ReadyTones::whole(), "103"},
  };
  const auto tiles = screen->tiles();
  ASSERT_EQ(tiles.size(), expected.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tiles[i]->badgeText(), QString::fromUtf8(expected[i].badge));
    EXPECT_EQ(tiles[i]->statusText(), QString::fromUtf8(expected[i].status));
    EXPECT_EQ(tiles[i]->statusColor(), expected[i].color);
    EXPECT_EQ(tiles[i]->chipText(), QString::fromUtf8(expected[i].chip));
  }
  // The third order came through Telegram, the first did not, and the badge follows that source.
  EXPECT_NE(tiles[2]->findChild<OrderBadge*>(), nullptr) << "the platform's badge";
  EXPECT_EQ(tiles[0]->findChild<OrderBadge*>(), nullptr);

  // The pointer lights a tile up over 200 ms.
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), tiles[0]->mapToGlobal(QPointF(10, 10)));
  // Sending the event straight to the tile keeps the result independent of where the real pointer
  // is.
  QApplication::sendEvent(tiles[0], &enter);
  ASSERT_TRUE(tiles[0]->hovered());
  EXPECT_EQ(tiles[0]->hoverAnimation()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(tiles[0]->hoverAnimation()->duration(), 200);
  // Jumps to the end of the animation, so the picture shows the fully lit tile without waiting.
  tiles[0]->hoverAnimation()->setCurrentTime(200);
  test_support::saveScreenshot(*screen, "ready_dishes_screen_list");

  // The locale change is a task that nobody awaits here, hence the polling. The check asks for
  // tiles() afresh each time instead of relying on the pointers taken before the change.
  spawn(container->read(localeProvider.notifier()).setLocale(AppLocale{"ru", std::nullopt}));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return screen->tiles()[0]->statusText() == QStringLiteral("готово 2/3"); }));
  test_support::saveScreenshot(*screen, "ready_dishes_screen_list_ru");
}

TEST_F(ReadyViewsTest, TheScreenTellsNothingReadyAndLoadingApart) {
  // This must come before start(), which serves whatever `orders` holds at that moment.
  orders.clear();
  start();
  ASSERT_TRUE(listed(0));
  std::function<void()> back = [] {};
  // Unlike the test above, the screen gets a way back and a phone's width, and the title bar is
  // expected.
  auto* screen = makeConsumerWidget<ReadyDishesScreen>(*container, back);
  std::unique_ptr<QWidget> owner(screen);
  ui_kit::AppTheme::light().applyTo(screen);
  screen->resize(390, 700);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("ready-dishes-title-bar")), nullptr);
  // Looks the page up again on each poll, because it may not exist yet or may exist but be hidden.
  const auto shows = [&](const char* key) {
    return test_support::waitUntil([&] {
      auto* page = screen->findChild<QWidget*>(QString::fromUtf8(key));
      return page != nullptr && page->isVisible();
    });
  };
  EXPECT_TRUE(shows("ready-dishes-empty"));
  test_support::saveScreenshot(*screen, "ready_dishes_screen_empty");
  // Signing out under a shown screen must replace the empty page: without a user the answer is
  // unknown, not zero dishes.
  container->read(currentUserProvider.notifier()).logout();
  EXPECT_TRUE(shows("ready-dishes-loading")) << "nobody signed in";
  test_support::saveScreenshot(*screen, "ready_dishes_screen_loading");
}

}  // namespace
}  // namespace cashier::ready_views
