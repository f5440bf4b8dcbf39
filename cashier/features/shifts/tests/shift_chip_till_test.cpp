// The shift's chip on the terminal's phone bar of the shell's till.
#include <gtest/gtest.h>

#include <vector>

#include <QtTest/qtestmouse.h>
#include <QLabel>

#include "cashier/app/tests/shell_till.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/shifts/presentation/shift_indicator.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

// The same shift number is checked in two places: shortened on the chip of the phone bar, and in
// full in the dialog that a tap on the chip opens.
TEST(ShiftChipInTheTill, ThePhoneBarShowsTheCompactChipWhoseTapTellsOfTheShift) {
  ShellTill till({.serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{}});
  ui_kit::AppTheme::light().applyTo(&till.navigator);
  core::Shift shift = openShift("s1", "u1");
  // Longer than the chip has room to show, so that the shortening can be seen.
  shift.shiftNumber = "SH-2025-000123";
  till.enterWith(employee("u1", core::UserRole::cashier), shift);
  till.tap("home-row-dineIn");
  ASSERT_NE(till.terminal(), nullptr);
  // Narrowed to a phone, the terminal takes its mobile layout.
  till.navigator.window()->resize(390, 844);
  // Looked up again on each poll, because the mobile header may appear only after the resize has
  // been handled.
  QWidget* bar = nullptr;
  ASSERT_TRUE(test_support::waitUntil([&] {
    bar = till.terminal()->findChild<QWidget*>(QStringLiteral("terminal-mobile-header"));
    return bar != nullptr && bar->isVisible();
  }));
  ShiftIndicator* chip = nullptr;
  ASSERT_TRUE(test_support::waitUntil([&] {
    // The chip must be visible as well as present, since the click below needs a control on
    // screen.
    chip = bar->findChild<ShiftIndicator*>();
    return chip != nullptr && chip->isVisible();
  }));
  // The last eight characters of "SH-2025-000123": the final digit of the year, the dash and the
  // six digits.
  EXPECT_EQ(chip->text(), QStringLiteral("5-000123"));
  test_support::saveScreenshot(*bar, "shift_chip_phone_bar");

  QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(till.waitForDialog("shift-info"));
  auto* number = till.topDialog()->findChild<QLabel*>(QStringLiteral("shift-info-number"));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text(), QStringLiteral("SH-2025-000123"));
  // Lets the dialog's opening animation end, so that the screenshot shows its final state.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  test_support::saveScreenshot(till.navigator, "shift_info_phone");
  till.press("shift-info-close");
  // The close is not immediate, so the test waits until no dialog is on top.
  EXPECT_TRUE(test_support::waitUntil([&] { return till.topDialog() == nullptr; }));
}

}  // namespace
}  // namespace cashier
