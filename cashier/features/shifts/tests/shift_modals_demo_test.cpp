// The shift's close and the next opening in demo mode, as a new user walks
// them: the demo server keeps the closed shift and offers what it left in the
// drawer to the next one.
#include <gtest/gtest.h>

#include "cashier/features/shifts/presentation/close_shift_modal.h"
#include "cashier/features/shifts/presentation/open_shift_modal.h"
#include "cashier/features/shifts/tests/shift_modal_till.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Walks one till through two shifts without restarting it, since the second opening depends on
// what the demo server kept from the first close.
TEST(ShiftModalsDemo, AClosedShiftLeavesItsDrawerToTheNextShiftOpenedWithTheDialog) {
  // The carry-over setting is turned on here because the offer checked at the end depends on it.
  ShiftModalTill shown({.branchSettings = R"({"carryOverDrawerCash":true})", .demo = true});
  ShellTill& till = shown.till;
  till.enterPin();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.readShift().has_value(); }));
  // Kept to prove later that a new shift was opened and the first one not resumed.
  const std::string first = till.readShift()->id;

  till.tap("home-row-closeShift");
  ASSERT_TRUE(till.waitForDialog("CloseShiftModal"));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  auto* close = dynamic_cast<CloseShiftModal*>(till.topDialog());
  ASSERT_NE(close, nullptr);
  tapOn(close, "close-shift-count");
  // "5" and then "00" enter 500 as the counted cash.
  typeKeys(close, {"5", "00"});
  // Tapping this label moves the keypad to the amount left in the drawer; the same keys then enter
  // 500 there too.
  tapOn(close, "close-left-label");
  typeKeys(close, {"5", "00"});
  tapOn(close, "close-shift-submit");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return close->step() == CloseShiftModal::Step::result; }));
  EXPECT_EQ(shownText(close, "close-result-actual-value"), QStringLiteral("500 UZS"));
  test_support::saveScreenshot(till.navigator, "demo_close_shift_result");
  // Finishing leads back to the login screen, so `close` must not be used after this tap.
  tapOn(close, "close-shift-finish");
  ASSERT_TRUE(test_support::waitUntil([&] { return till.onLoginScreen(); }));
  // The closed shift must be gone from the till before the next sign-in, or no opening dialog
  // would be due.
  EXPECT_FALSE(till.readShift());

  till.enterPin();
  ASSERT_TRUE(till.waitForDialog("OpenShiftModal"));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  auto* open = dynamic_cast<OpenShiftModal*>(till.topDialog());
  ASSERT_NE(open, nullptr);
  // The offer may arrive after the dialog is shown, so the entry is polled. Nothing has been
  // typed: "500" can only be the carried amount.
  ASSERT_TRUE(test_support::waitUntil([&] { return open->entry() == "500"; }))
      << "the closed shift's drawer is offered";
  EXPECT_TRUE(showsPart(open, "open-shift-carry"));
  test_support::saveScreenshot(till.navigator, "demo_open_shift_offer");
  tapOn(open, "open-shift-submit");
  ASSERT_TRUE(test_support::waitUntil([&] { return till.readShift().has_value(); }));
  EXPECT_NE(till.readShift()->id, first);
  // Submitting the untouched offer makes the 500 left by the first shift the opening cash of the
  // second.
  EXPECT_EQ(till.readShift()->beginningCash, 500);
  test_support::waitUntilQuiet();
}

}  // namespace
}  // namespace cashier
