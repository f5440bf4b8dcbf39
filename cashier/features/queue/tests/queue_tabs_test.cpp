// The queue screen's tabs, counts, accents and audio switch, and the look
// sheet's sliders, limits and reset, over the real settings holder.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"
#include "cashier/features/queue/domain/display_board_url.h"
#include "cashier/features/queue/presentation/display_launcher_sheet.h"
#include "cashier/features/queue/presentation/queue_board_view.h"
#include "cashier/features/queue/presentation/queue_settings_sheet.h"
#include "cashier/features/queue/presentation/queue_tabs_screen.h"
#include "cashier/features/queue/tests/queue_screen_fixture.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/queue_tones.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::QueueKind;

// Adds lookups by object name and one-step slider moves to the queue screen fixture. The lookups
// return null for a name that is not there, and tab() needs the screen to be open.
class QueueTabsTest : public QueueScreenTest {
 protected:
  QAbstractButton* tab(const char* key) {
    return screen->findChild<QAbstractButton*>(QLatin1String(key));
  }
  QueueSettingsSheet* openLook() {
    if (screen == nullptr) openScreen();
    tapKey(screen, "open-queue-settings");
    QueueSettingsSheet* sheet = nullptr;
    // The tap returns before the sheet is sure to be up, so this polls for it. The wait for
    // animations that follows lets tests measure a sheet that has stopped moving.
    EXPECT_TRUE(test_support::waitUntil([&] {
      sheet = navigator->findChild<QueueSettingsSheet*>();
      return sheet != nullptr && sheet->isVisible();
    }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    return sheet;
  }
  _Row* row(QueueSettingsSheet* sheet, const char* label) {
    return sheet->findChild<_Row*>(QStringLiteral("queue-row-") + QString::fromUtf8(label));
  }
  // Moves the slider through Qt's own action, as a key press would, and then settles, so stored()
  // and the row's number can be read straight afterwards.
  void step(_Row* r, QAbstractSlider::SliderAction action) {
    r->slider()->triggerAction(action);
    settle();
  }
};

TEST_F(QueueTabsTest, BoardTabsCountTheirOrdersAndAllCountsNothing) {
  openScreen();
  EXPECT_EQ(tab("queue-tab-takeaway")->text(), QStringLiteral("Takeaway"));
  // Takeaway should reach 3: o1, the kiosk order o2 and the ready order o3 count, while the
  // completed o4 does not. Delivery gets 1 from o5, and dine-in has none.
  publish({queueTicket("o1", OrderType::takeaway, OrderStatus::confirmed),
           queueTicket("o2", OrderType::kiosk, OrderStatus::preparing),
           queueTicket("o3", OrderType::takeaway, OrderStatus::ready),
           queueTicket("o4", OrderType::takeaway, OrderStatus::completed),
           queueTicket("o5", OrderType::delivery, OrderStatus::confirmed)});
  // The published orders reach the tabs later, so the first label is polled. Once it is right the
  // other tabs can be compared directly.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return tab("queue-tab-takeaway")->text() == QStringLiteral("Takeaway · 3");
  })) << tab("queue-tab-takeaway")->text().toStdString();
  // A tab with no orders shows its bare name, not a zero.
  EXPECT_EQ(tab("queue-tab-dineIn")->text(), QStringLiteral("Dine-in"));
  EXPECT_EQ(tab("queue-tab-delivery")->text(), QStringLiteral("Delivery · 1"));
  EXPECT_EQ(tab("queue-tab-all")->text(), QStringLiteral("All"));
}

TEST_F(QueueTabsTest, TheSelectedTabShowsItsViewOnAnIndicatorInItsAccent) {
  openScreen();
  EXPECT_EQ(screen->currentTab(), 0) << "starts on dine-in";
  struct Case {
    const char* key;
    int index;
    QColor accent;
  };
  // Dine-in comes last because the screen starts on it: tapping it first would pass even if the
  // tap did nothing. The tab with all orders has no accent of its own and shares the dine-in one.
  const Case cases[] = {
      {"queue-tab-delivery", 2, ui_kit::QueueTones::delivery()},
      {"queue-tab-takeaway", 1, ui_kit::QueueTones::takeaway()},
      {"queue-tab-all", 3, ui_kit::QueueTones::dineIn()},
      {"queue-tab-dineIn", 0, ui_kit::QueueTones::dineIn()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    tapKey(screen, c.key);
    EXPECT_EQ(screen->currentTab(), c.index);
    EXPECT_EQ(screen->_selectedAccent(), c.accent);
    EXPECT_TRUE(tab(c.key)->isChecked());
    EXPECT_TRUE(screen->tabContent(c.index)->isVisible());
  }
  // The accent and index alone would not show that the right page sits behind a tab, so the page's
  // type and queue kind are checked too.
  auto* delivery = qobject_cast<QueueBoardView*>(screen->tabContent(2));
  ASSERT_NE(delivery, nullptr);
  EXPECT_EQ(delivery->kind(), QueueKind::delivery);
  EXPECT_NE(qobject_cast<OrdersOverviewScreen*>(screen->tabContent(3)), nullptr);
}

TEST_F(QueueTabsTest, TheAudioSwitchStoresItsNegationAndTheBackArrowLeaves) {
  openScreen();
  // Kept as text so that after two taps the whole of the settings can be compared, which would
  // reveal a tap that also changed another field.
  const std::string before = stored().toJsonText();
  auto* audio = screen->findChild<QWidget*>(QStringLiteral("toggle-queue-audio"));
  ASSERT_NE(audio, nullptr);
  // Checks the icon and the tooltip together, since both have to follow the stored flag after each
  // tap.
  const auto shows = [&](const char* icon, const char* tooltip) {
    EXPECT_EQ(audio->property("glyph").toString(), QLatin1String(icon));
    EXPECT_EQ(audio->toolTip(), QString::fromUtf8(tooltip));
  };
  shows("volume_up", "Ovozli e'lon yoqilgan");
  tapKey(screen, "toggle-queue-audio");
  EXPECT_FALSE(stored().queueAudioEnabled);
  shows("volume_off", "Ovozli e'lon o'chirilgan");
  tapKey(screen, "toggle-queue-audio");
  EXPECT_TRUE(stored().queueAudioEnabled);
  shows("volume_up", "Ovozli e'lon yoqilgan");
  EXPECT_EQ(stored().toJsonText(), before) << "nothing else changed";

  EXPECT_EQ(backs, 0);
  tapKey(screen, "queue-back");
  EXPECT_EQ(backs, 1);
}

TEST_F(QueueTabsTest, TheBarOpensTheLookSheetAndTheBoardLauncher) {
  // The link is saved first because the launcher's address, checked at the end, is built on it.
  saveLink("http://127.0.0.1:8080");
  QueueSettingsSheet* look = openLook();
  ASSERT_NE(look, nullptr);
  // The sheet opens at three quarters of the navigator's height; the tolerance is a twentieth of
  // that height, so exact pixels do not matter.
  EXPECT_NEAR(look->height(), 0.75 * navigator->height(), 0.05 * navigator->height());
  // Its header drags it between two fifths and nearly all of the height.
  auto* header = look->findChild<QWidget*>(QStringLiteral("queue-settings-header"));
  // Sends the press, move and release straight to the header, so the target point may lie far
  // outside it and the header still gets the events.
  const auto drag = [&](double dy) {
    const QPointF from(20, 10);
    const QPointF to(20, 10 + dy);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
      QMouseEvent event(type, at, header->mapToGlobal(at), Qt::LeftButton, held, {});
      QCoreApplication::sendEvent(header, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    settle();
  };
  // A pull of 2000 pixels is meant to overshoot either limit, so the extent must stop at exactly
  // 0.95 going up and 0.4 going down.
  drag(-2000);
  EXPECT_DOUBLE_EQ(look->extent(), 0.95);
  drag(2000);
  EXPECT_DOUBLE_EQ(look->extent(), 0.4);
  // The extent is compared at once, but the laid-out height is polled until it comes within the
  // tolerance of that extent.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return std::abs(look->height() - 0.4 * navigator->height()) < 0.05 * navigator->height();
  })) << look->height();
  // The look sheet must be gone from the navigator's children before the launcher is opened, so
  // the two sheets are not up together.
  tapKey(look, "queue-settings-close");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return navigator->findChild<QueueSettingsSheet*>() == nullptr; }));
  tapKey(screen, "open-display-board");
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* launcher = navigator->findChild<DisplayLauncherSheet*>();
    return launcher != nullptr && launcher->isVisible();
  }));
  // With the size settings untouched, the address carries the queue choice and no size parameters.
  EXPECT_EQ(navigator->findChild<DisplayLauncherSheet*>()->address(),
            std::optional<std::string>("http://127.0.0.1:8080/display?queue=all"));
}

// Saves pictures to look at and compares nothing itself; it fails only if a step on the way does.
TEST_F(QueueTabsTest, Screenshots) {
  openScreen();
  publish({queueTicket("o1", OrderType::takeaway, OrderStatus::confirmed, 3),
           queueTicket("o2", OrderType::takeaway, OrderStatus::preparing, 9),
           queueTicket("o3", OrderType::dineIn, OrderStatus::ready, 12),
           queueTicket("o4", OrderType::delivery, OrderStatus::confirmed, 17)});
  for (const char* key :
       {"queue-tab-dineIn", "queue-tab-takeaway", "queue-tab-delivery", "queue-tab-all"}) {
    tapKey(screen, key);
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    // Skips the ten characters of "queue-tab-", so "queue-tab-dineIn" is saved as
    // "queue_tabs_dineIn".
    test_support::saveScreenshot(window, std::string("queue_tabs_") + (key + 10));
  }
  openLook();
  test_support::saveScreenshot(window, "queue_settings_sheet");
}

TEST(QueueSettingsRows, ShowTheStoredNumberWholeOrWithOneDecimal) {
  struct Case {
    double value;
    const char* text;
  };
  // Whole numbers lose their decimal part, so 3 reads "3" and not "3.0", while 6.5 and 2.4 keep
  // one decimal.
  const Case cases[] = {{6.5, "6.5"}, {3, "3"}, {2.4, "2.4"}, {840, "840"}, {100, "100"}, {0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(_rowNumber(c.value), QLatin1String(c.text)) << c.value;
}

TEST_F(QueueTabsTest, StandartPutsTheSeventeenBackAndKeepsTheThemeAndTheAudio) {
  // Taken before the edits, so it holds the values that the reset has to bring back for the
  // seventeen numbers changed below.
  PosSettings expected = stored();
  change([](PosSettings& c) {
    c.queueTicketSize = 50;
    c.queueWaitSize = 20;
    c.queueMetaSize = 9;
    c.queueCardPadding = 20;
    c.queueCardRadius = 0;
    c.queueCardGap = 30;
    c.queueActionHeight = 70;
    c.queueActionFontSize = 20;
    c.queueColumnHeaderSize = 30;
    c.queueColumnGap = 40;
    c.queueTabHeight = 90;
    c.queueTabFontSize = 25;
    c.queueWideBreakpoint = 1000;
    c.queueWarnMinutes = 60;
    c.queueLateMinutes = 2;
    c.queueBoardMinSize = 5;
    c.queueBoardMaxSize = 30;
    c.queueBoardLightTheme = true;
    c.queueAudioEnabled = false;
    c.cartWidth = 420;
  });
  QueueSettingsSheet* sheet = openLook();
  ASSERT_NE(sheet, nullptr);
  // Proves that the sheet showed the edited value before the reset; otherwise the checks after it
  // could pass on a sheet that never saw the edits.
  EXPECT_EQ(row(sheet, "Sariq")->number()->text(), QStringLiteral("60"));
  tapKey(sheet, "queue-settings-reset");
  // These three must survive the reset, so the edited values are written into the expected
  // settings. Comparing the full text then covers both what was reset and what was kept.
  expected.queueBoardLightTheme = true;
  expected.queueAudioEnabled = false;
  expected.cartWidth = 420;
  EXPECT_EQ(stored().toJsonText(), expected.toJsonText());
  // The open sheet has to follow the reset as well, not just the store.
  EXPECT_EQ(row(sheet, "Talon raqami")->number()->text(), QStringLiteral("32"));
  EXPECT_EQ(row(sheet, "Talon min (vh)")->number()->text(), QStringLiteral("2.4"));
}

TEST_F(QueueTabsTest, EachSliderKeepsItsRangeAndStepsAndStoresEveryMove) {
  saveLink("http://127.0.0.1:8080");
  QueueSettingsSheet* sheet = openLook();
  ASSERT_NE(sheet, nullptr);
  struct Case {
    const char* label;
    double min;
    double max;
    int divisions;
  };
  // The step of a row is its range divided by its divisions: 56 over 56 gives 1 for the first, 920
  // over 46 gives 20 for "Uch ustun eni", and 11 over 44 gives 0.25 for "Talon min (vh)".
  const Case cases[] = {
      {"Talon raqami", 16, 72, 56},
      {"Kutish vaqti", 8, 28, 20},
      {"Mayda yozuv", 8, 24, 16},
      {"Padding", 4, 32, 28},
      {"Radius", 0, 32, 32},
      {"Oraliq", 2, 32, 30},
      {"Balandlik", 28, 80, 52},
      {"Yozuv", 10, 28, 18},
      {"Ustun sarlavha", 10, 32, 22},
      {"Ustun oraliq", 2, 40, 38},
      {"Tab balandlik", 40, 100, 60},
      {"Tab yozuv", 10, 30, 20},
      {"Uch ustun eni", 480, 1400, 46},
      {"Sariq", 1, 60, 59},
      {"Qizil", 2, 90, 88},
      {"Talon min (vh)", 1, 12, 44},
      {"Talon max (vh)", 6, 40, 68},
  };
  // Ties the table to the sheet: a slider added without a case here makes the counts differ.
  EXPECT_EQ(sheet->findChildren<QSlider*>(QStringLiteral("queue-row-slider")).size(),
            std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    _Row* r = row(sheet, c.label);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->min(), c.min);
    EXPECT_EQ(r->max(), c.max);
    EXPECT_EQ(r->divisions(), c.divisions);
    // The slider works in whole positions from 0 to the number of divisions, and the row turns a
    // position into a value.
    EXPECT_EQ(r->slider()->maximum(), c.divisions);
  }

  // 2.4 lies between two steps: it reads as stored until the slider moves.
  _Row* minSize = row(sheet, "Talon min (vh)");
  EXPECT_EQ(minSize->number()->text(), QStringLiteral("2.4"));
  EXPECT_EQ(stored().queueBoardMinSize, 2.4);
  // On the 0.25 grid that starts at 1, 2.4 falls between position 5 (2.25) and position 6 (2.5),
  // so a move has to land on the grid.
  step(minSize, QAbstractSlider::SliderSingleStepAdd);
  const double moved = stored().queueBoardMinSize;
  // Quarters are exact in binary, so the remainder can be compared with zero without a tolerance.
  EXPECT_EQ(std::fmod(moved - 1, 0.25), 0) << moved;
  EXPECT_NE(moved, 2.4);
  // The moved minimum must also show up in the display board's address as its own parameter.
  const auto url = displayBoardUrl("http://127.0.0.1:8080", std::nullopt, false,
                                   stored().queueBoardMaxSize, moved);
  ASSERT_TRUE(url);
  EXPECT_NE(url->find("&min="), std::string::npos) << *url;

  _Row* wide = row(sheet, "Uch ustun eni");
  step(wide, QAbstractSlider::SliderSingleStepAdd);
  // With steps of 20 from 480, 860 is position 19, and the minimum action below returns to 480.
  EXPECT_EQ(stored().queueWideBreakpoint, 860);
  step(wide, QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(stored().queueWideBreakpoint, 480);

  // A drag stores every position it passes, not only where it ends.
  _Row* ticket = row(sheet, "Talon raqami");
  // With the slider held down, setSliderPosition acts like a drag in progress. Positions 20, 21
  // and 22 must store 36, 37 and 38 before the release.
  ticket->slider()->setSliderDown(true);
  for (int position : {20, 21, 22}) {
    ticket->slider()->setSliderPosition(position);
    settle();
    EXPECT_EQ(stored().queueTicketSize, 16 + position);
    EXPECT_EQ(ticket->number()->text(), QString::number(16 + position));
  }
  ticket->slider()->setSliderDown(false);

  // No cross-check: amber may stand above red.
  step(row(sheet, "Sariq"), QAbstractSlider::SliderToMaximum);
  step(row(sheet, "Qizil"), QAbstractSlider::SliderToMinimum);
  // Warn at 60 and late at 2 are both kept, so code that reads them cannot count on warn being the
  // smaller.
  EXPECT_EQ(stored().queueWarnMinutes, 60);
  EXPECT_EQ(stored().queueLateMinutes, 2);
}

TEST_F(QueueTabsTest, AStoredValueOutsideItsRangeShowsAsStoredWithTheThumbAtTheNearerEnd) {
  // The first two values lie outside their rows' ranges, one above 72 and one below 0. The third
  // is inside its range and serves as a comparison.
  change([](PosSettings& c) {
    c.queueTicketSize = 100;
    c.queueCardRadius = -4;
    c.queueBoardMinSize = 6.5;
  });
  QueueSettingsSheet* sheet = openLook();
  ASSERT_NE(sheet, nullptr);
  _Row* ticket = row(sheet, "Talon raqami");
  EXPECT_EQ(ticket->number()->text(), QStringLiteral("100"));
  // The label shows the stored 100, but the thumb cannot go past position 56, which stands for 72.
  EXPECT_EQ(ticket->slider()->value(), ticket->divisions());
  _Row* radius = row(sheet, "Radius");
  EXPECT_EQ(radius->number()->text(), QStringLiteral("-4"));
  EXPECT_EQ(radius->slider()->value(), 0);
  EXPECT_EQ(row(sheet, "Talon min (vh)")->number()->text(), QStringLiteral("6.5"));
  // One step down from position 56 is 55, which gives 16 + 55 = 71. The step counts from the thumb
  // and not from the stored 100.
  step(ticket, QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(stored().queueTicketSize, 71) << "the first move stores a value inside the range";
}

}  // namespace
}  // namespace cashier
