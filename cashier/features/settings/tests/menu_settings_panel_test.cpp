// The menu settings panel's frame and header: its width from the settings and
// the window, the fade, the dock side and the reset.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVariantAnimation>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/settings/data/pos_settings_io.h"
#include "cashier/features/settings/presentation/menu_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/menu_settings_panel_fixture.h"
#include "cashier/features/settings/tests/menu_settings_till.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"

namespace cashier {
namespace {

// The width is dialogWidth times globalScale, held by the limits. 900 * 1.2 = 1080 is cut to 980;
// on a window 1024 wide, 0.65 * 1024 = 665.6 gives 666; on one 600 wide, 0.65 * 600 = 390 falls
// below the floor, so 420 wins.
TEST(MenuSettingsFrame, ItsWidthFollowsTheDialogWidthAndScaleWithinTheWindowsLimits) {
  struct Case {
    const char* name;
    int windowWidth;
    int windowHeight;
    double dialogWidth;
    double globalScale;
    int width;
  };
  const std::vector<Case> cases{
      {"the default on a wide window", 1920, 1080, 440, 1.0, 440},
      {"wide and scaled up, held at 980", 1920, 1080, 900, 1.2, 980},
      {"a narrow window, never under 420", 600, 900, 900, 1.2, 420},
      {"a narrow window, small settings", 600, 900, 240, 0.4, 420},
      {"0.65 of the window", 1024, 768, 900, 1.0, 666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new till for each case keeps the settings of one from leaking into the next.
    MenuTill till;
    till.show(c.windowWidth, c.windowHeight);
    till.change([&c](PosSettings& s) {
      s.dialogWidth = c.dialogWidth;
      s.globalScale = c.globalScale;
    });
    QWidget* panel = till.openPanel();
    ASSERT_NE(panel, nullptr);
    auto* sheet = till.find(menuName("sheet"));
    EXPECT_EQ(sheet->width(), c.width);
    EXPECT_EQ(sheet->height(), c.windowHeight);
    // QRect::right() is the last column inside the rectangle, x + width - 1, so a sheet flush with
    // a 1920 window ends at 1919.
    EXPECT_EQ(sheet->geometry().right(), c.windowWidth - 1);
  }
}

TEST_F(MenuSettingsPanelTest, OpensOverADimNamedSettingsAndATapOutsideClosesIt) {
  QWidget* barrier = shown->parentWidget();
  EXPECT_EQ(barrier->accessibleName(), QStringLiteral("Settings"));
  EXPECT_EQ(till.find<ui_kit::ElidedLabel>(menuName("title"))->text(),
            QStringLiteral("Menyu Sozlamalari"));
  EXPECT_EQ(till.find<QAbstractButton>(menuName("import"))->toolTip(), QStringLiteral("Import"));
  EXPECT_EQ(till.find<QAbstractButton>(menuName("export"))->toolTip(), QStringLiteral("Eksport"));
  EXPECT_EQ(till.find<QAbstractButton>(menuName("reset"))->text(), QStringLiteral("Standart"));
  const char* tabs[] = {"Kategoriya", "Mahsulotlar", "Savat",   "Appbar",
                        "Tugmalar",   "Dialog",      "Stollar", "Ranglar"};
  for (int i = 0; i < 8; ++i) {
    auto* tab = till.find<QAbstractButton>(QStringLiteral("menu-settings-tab-%1").arg(i));
    EXPECT_EQ(tab->text(), QString::fromUtf8(tabs[i]));
  }
  // Taken while the panel is open, at a point left of the sheet; the same pixel is read again
  // after closing, and the two are compared.
  const QColor dim = till.window->grab(QRect(40, 600, 1, 1)).toImage().pixelColor(0, 0);

  // The panel's content reaches beyond the sheet, so this click lands on the content yet counts as
  // outside.
  QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(40, 400));
  EXPECT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
  // The page under black at 20 %.
  const QColor page = till.window->grab(QRect(40, 600, 1, 1)).toImage().pixelColor(0, 0);
  // Black at 20 % leaves 80 % of each channel, 200 becoming 160, for example. The tolerance of 2
  // takes up rounding.
  EXPECT_NEAR(dim.red(), qRound(page.red() * 0.8), 2);
  EXPECT_NEAR(dim.blue(), qRound(page.blue() * 0.8), 2);
  // The pointer from SetUp belongs to the closed panel, so it is renewed before the close button
  // is tried.
  shown = till.openPanel();
  ASSERT_NE(shown, nullptr);
  till.tap(menuName("close"));
  EXPECT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
}

// The length is read from the animation object and not measured by a clock, so a slow machine
// cannot fail the test.
TEST(MenuSettingsFade, TheDimAndThePanelFadeInOver300Ms) {
  MenuTill till;
  till.show(1366, 768);
  showMenuSettings(till.page, *till.container);
  ASSERT_TRUE(test_support::waitUntil([&] { return till.panel() != nullptr; }));
  auto* fade =
      till.panel()->parentWidget()->findChild<QVariantAnimation*>(QStringLiteral("dialog-fade-in"));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration(), 300);
}

// Whether the sheet's top corner on the left or right is cut by its
// rounding, so that the dim shows there.
bool roundedAt(QWidget* sheet, bool left) {
  const QPoint corner = sheet->mapTo(sheet->window(), QPoint(left ? 1 : sheet->width() - 2, 1));
  // The window is grabbed, not the sheet, because only the window's picture holds what lies behind
  // a cut corner. The sample sits one pixel in from both edges, and the test relies on the sheet
  // being white there.
  const QColor shown = sheet->window()->grab(QRect(corner, QSize(1, 1))).toImage().pixelColor(0, 0);
  return shown != QColor(Qt::white);
}

TEST_F(MenuSettingsPanelTest, TheDockButtonMovesItAcrossAndAReopeningStartsRightOnTheFirstTab) {
  auto* sheet = till.find(menuName("sheet"));
  auto* dock = till.find<QAbstractButton>(menuName("dock"));
  EXPECT_EQ(dock->toolTip(), QStringLiteral("Chapga ko'chirish"));
  // Docked right, the sheet rounds the corner facing the page and keeps the one at the window's
  // edge square; after the move the two swap.
  EXPECT_TRUE(roundedAt(sheet, true));
  EXPECT_FALSE(roundedAt(sheet, false));
  // Leaves the first tab on purpose, otherwise the reopening on page 0 would prove nothing.
  till.tap(menuName("tab-6"));
  till.tap(menuName("dock"));
  // The corners are sampled only once the sheet has arrived at the left edge, since they are
  // looked up by its current position.
  ASSERT_TRUE(test_support::waitUntil([&] { return sheet->x() == 0; }));
  EXPECT_EQ(dock->toolTip(), QStringLiteral("O'ngga ko'chirish"));
  EXPECT_FALSE(roundedAt(sheet, true));
  EXPECT_TRUE(roundedAt(sheet, false));
  auto* animation = shown->findChild<QVariantAnimation*>();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->duration(), 300);
  EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::OutCubic);

  till.tap(menuName("close"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
  shown = till.openPanel();
  ASSERT_NE(shown, nullptr);
  // The old sheet went with the closed panel, so it is looked up again. Neither the left side nor
  // the tab chosen before is kept.
  sheet = till.find(menuName("sheet"));
  EXPECT_EQ(sheet->geometry().right(), till.window->width() - 1);
  EXPECT_EQ(till.find<QAbstractButton>(menuName("dock"))->toolTip(),
            QStringLiteral("Chapga ko'chirish"));
  EXPECT_TRUE(till.find(QStringLiteral("menu-settings-page-0"))->isVisible());
}

TEST_F(MenuSettingsPanelTest, StandartResetsEveryKeyIncludingThoseNoRowShows) {
  PosSettings changed;
  changed.cartWidth = 512;
  changed.queueTicketSize = 50;
  changed.receiptLanguage = ReceiptLanguage::ru;
  changed.userScale = 1.2;
  changed.waiterCanAcceptPayment = true;
  // Flipped instead of set, so it differs from the default whichever way that stands.
  changed.aggregatorArrivalAlert = !changed.aggregatorArrivalAlert;
  changed.tableColumns = 5;
  // The update ignores the record it is given and puts the prepared one in its place.
  updateSettings(till.page, [changed](const PosSettings&) { return changed; });
  // The change must be stored before the reset, or the reset would have nothing to undo and the
  // comparison would pass by itself.
  ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().cartWidth == 512; }));
  till.tap(menuName("reset"));
  EXPECT_EQ(till.stored().toJsonText(), PosSettings().toJsonText());
}

}  // namespace
}  // namespace cashier
