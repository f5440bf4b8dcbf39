// The guest count asked at a free table: bounded by the seats, from one, and
// scrolling in a window too low for its keys.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "ui_kit/pos_button.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

TEST_F(HallScreenTest, TheGuestDialogTakesNoMoreThanTheTableSeatsAndConfirmsFromOne) {
  mount();
  updateSettings(screen, [](const PosSettings& old) {
    return old.copyWith([](PosSettings& s) { s.askGuestCount = true; });
  });
  // The tap asks for guests only under this setting, so it must have reached the screen before the
  // table is tapped.
  ASSERT_TRUE(test_support::waitUntil([&] { return ps(screen).askGuestCount; }));
  tap("t1");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return topDialog() && topDialog()->objectName() == QStringLiteral("guest-dialog"); }));
  // The dialog and its label are looked up afresh on each call, so no pointer is kept from one key
  // press to the next.
  const auto value = [&] {
    return topDialog()->findChild<QLabel*>(QStringLiteral("guest-dialog-value"))->text();
  };
  const auto confirmEnabled = [&] {
    auto* confirm =
        topDialog()->findChild<ui_kit::PosButton*>(QStringLiteral("guest-dialog-confirm"));
    // The button counts as enabled when it has a callback to run, so an empty onPressed means
    // disabled.
    return static_cast<bool>(confirm->options().onPressed);
  };
  press("numpad-key-5");
  EXPECT_EQ(value(), QStringLiteral("0")) << "more than the 4 seats";
  // The label reads 0 both before any digit and after this one, yet the digit is kept: the next
  // key makes 03, not 3. Zero guests leave Confirm disabled.
  press("numpad-key-0");
  EXPECT_EQ(value(), QStringLiteral("0"));
  EXPECT_FALSE(confirmEnabled());
  press("numpad-key-3");
  EXPECT_EQ(value(), QStringLiteral("03"));
  EXPECT_TRUE(confirmEnabled());
  test_support::saveScreenshot(*window, "floor_guest_dialog");
  press("guest-dialog-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return !selected.empty(); }));
  // The typed 03 is passed on as the number 3, with table number 1 and no reservation.
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, 3, std::nullopt}}));
}

// A window too low for the whole keypad: the dialog stops at 90 % of it and
// its content scrolls to Confirm.
TEST_F(HallScreenTest, TheGuestDialogScrollsInAWindowTooLowForIt) {
  mount({1280, 560});
  updateSettings(screen, [](const PosSettings& old) {
    return old.copyWith([](PosSettings& s) { s.askGuestCount = true; });
  });
  ASSERT_TRUE(test_support::waitUntil([&] { return ps(screen).askGuestCount; }));
  tap("t1");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return topDialog() && topDialog()->objectName() == QStringLiteral("guest-dialog"); }));
  // The heights below are those of the dialog at rest, so its opening animation has to be over
  // first.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  QWidget* dialog = topDialog();
  // In a navigator 560 high the dialog could take 504 at most.
  EXPECT_LE(dialog->height(), qRound(navigator->height() * 0.9));
  auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("guest-dialog-scroll"));
  ASSERT_NE(scroll, nullptr);
  // A maximum above zero means there is something to scroll. Without it the rest of the test would
  // prove nothing.
  ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0)
      << "the keypad is taller than the room: " << dialog->height() << " of " << navigator->height()
      << ", content " << scroll->widget()->height();
  auto* confirm = dialog->findChild<QWidget*>(QStringLiteral("guest-dialog-confirm"));
  // The button's rectangle is moved into the viewport's coordinates and has to lie in it whole. A
  // Confirm that is half cut off does not count as in view.
  const auto confirmInView = [&] {
    const QRect where(confirm->mapTo(scroll->viewport(), QPoint(0, 0)), confirm->size());
    return scroll->viewport()->rect().contains(where);
  };
  EXPECT_FALSE(confirmInView());
  const QPoint middle = scroll->viewport()->rect().center();
  // Qt counts 120 for one notch of a common wheel, so -1200 is ten notches down. The pixel delta
  // is left null, which leaves the angle as the only measure of the turn.
  QWheelEvent wheel(middle, scroll->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -1200),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(scroll->viewport(), &wheel);
  // The check is repeated until it holds, as the content need not have arrived when sendEvent
  // returns.
  ASSERT_TRUE(test_support::waitUntil(confirmInView));
  press("numpad-key-2");
  test_support::saveScreenshot(*window, "floor_guest_dialog_low");
  press("guest-dialog-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return !selected.empty(); }));
  // A single 2 is below the four seats and goes through as two guests.
  EXPECT_EQ(selected, (std::vector<Selected>{{"t1", 1, 2, std::nullopt}}));
}

}  // namespace
}  // namespace cashier::floor_test
