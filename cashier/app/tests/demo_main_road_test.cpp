// The main road of demo mode through the real screens, as a new user walks it:
// the first start, demo mode, any PIN, the home screen's order types, the
// menu's dialogs, a table picked in the hall, saving, the bill and payment
// in two tenders, up to the paid panel; each step says what the screen shows then.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>

#include "cashier/app/tests/demo_main_road.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/reservation/presentation/reservation_card_grid.h"
#include "core/enums/wire_enum.h"
#include "core/models/order.h"
#include "test_support/screenshot.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

TEST_F(DemoMainRoad, ATakeawayAndADineInOrderAreSoldFromTheHomeScreenToThePaidPanel) {
  using Texts = std::vector<std::string>;
  signInToDemo(QSize(1366, 768));
  if (HasFatalFailure()) return;
  expectHome();
  if (HasFatalFailure()) return;
  test_support::saveScreenshot(*window, "demo_road_home");
  const QString total = QStringLiteral("Total: 204\u00A0000 UZS");
  const QString afterCard = QStringLiteral("Remaining: 154\u00A0000 UZS");
  const QString change = QStringLiteral("Change: 46\u00A0000 UZS");
  // Osh twice is one line; the combo's band is followed by its two dishes.
  const std::string lines = "Osh, Shashlik, Qazi, Tushlik kombo, Osh, Ko'k choy";
  const std::string sum = "204\u00A0000 UZS";

  // A takeaway order is paid first, then sent to the kitchen: it waits in the
  // queue, paid, until the kitchen is done with it.
  tap("home-row-quickCheck");
  addTheMenu("{Osh} 32\u00A0000 UZS - / Pay");
  if (HasFatalFailure()) return;
  const std::string takeaway = "{" + lines + "} " + sum;
  EXPECT_EQ(billOnce(takeaway + " - / Pay"), takeaway + " - / Pay");
  EXPECT_EQ(bars(), Texts{});
  test_support::saveScreenshot(*window, "demo_road_takeaway_bill");
  tapButton(terminal()->receiptColumn()->mainButton());
  payInTwoTenders(total, afterCard, change);
  if (HasFatalFailure()) return;
  test_support::saveScreenshot(*window, "demo_road_takeaway_paid");
  tap("paid-close");
  EXPECT_EQ(billOnce("{} 0 UZS - / Pay (off)"), "{} 0 UZS - / Pay (off)") << "ready for the next";
  EXPECT_EQ(serverOrder("demo-order-1"), "confirmed, 5 lines fired, 204000 paid");
  EXPECT_EQ(activeOrderIds(), Texts{"demo-order-1"});
  EXPECT_EQ(bars(), Texts{});
  tap("headerBackCell");
  expectHome();
  if (HasFatalFailure()) return;

  // A dine-in order: saved and sent to the kitchen, billed, then paid.
  // The hall shows the demo's ten tables, all free; the first one is picked.
  tap("home-row-floorPlan");
  ASSERT_NE(waitFor("FloorPlanScreen"), nullptr);
  ASSERT_NE(waitFor("table-card-demo-table-1"), nullptr) << "the hall's cards";
  EXPECT_EQ(hallChip("hall-status-all"), "All");
  EXPECT_EQ(hallChip("hall-status-free"), "Free (10)");
  EXPECT_EQ(cardStatus("demo-table-1"), "FREE");
  test_support::saveScreenshot(*window, "demo_road_hall");
  tap("table-card-demo-table-1");
  ASSERT_NE(terminal(), nullptr) << screenKey().toStdString();
  EXPECT_EQ(terminal()->inputs().tableId, "demo-table-1");
  // The empty group takes what is moved to takeaway.
  addTheMenu("{Osh, Takeaway} 32\u00A0000 UZS Save / Bill");
  if (HasFatalFailure()) return;
  const std::string dineIn = "{" + lines + ", Takeaway} " + sum;
  EXPECT_EQ(billOnce(dineIn + " Save / Bill"), dineIn + " Save / Bill");
  (void)bars();
  tapButton(terminal()->receiptColumn()->leftButton());
  EXPECT_EQ(billOnce(dineIn + " Saved (off) / Bill"), dineIn + " Saved (off) / Bill");
  EXPECT_EQ(bars(), Texts{"Sent to kitchen"});
  EXPECT_EQ(serverOrder("demo-order-2"), "confirmed, 5 lines fired, 0 paid");
  EXPECT_EQ(tableStatus("demo-table-1"), "occupied") << "while its order is open";
  tapButton(terminal()->receiptColumn()->mainButton());
  EXPECT_EQ(billOnce(dineIn + " Reopen / Pay"), dineIn + " Reopen / Pay");
  EXPECT_EQ(serverOrder("demo-order-2"), "paymentWaiting, 5 lines fired, 0 paid");
  // Demo mode has no printer for the pre-check, and says so without alarm.
  settle(5s);
  EXPECT_EQ(bars(), Texts{"No printer is set up: the bill was not printed"});
  test_support::saveScreenshot(*window, "demo_road_dine_in_billed");
  tapButton(terminal()->receiptColumn()->mainButton());
  payInTwoTenders(total, afterCard, change);
  if (HasFatalFailure()) return;
  // Paid, the table's order is done: the hall stands again, the table free.
  tap("paid-close");
  ASSERT_NE(waitFor("FloorPlanScreen"), nullptr) << screenKey().toStdString();
  EXPECT_EQ(serverOrder("demo-order-2"), "completed, 5 lines fired, 204000 paid");
  EXPECT_TRUE(runUntil([&] { return activeOrderIds() == Texts{"demo-order-1"}; }, 5s))
      << "the paid dine-in order is no active order any more";
  EXPECT_TRUE(runUntil([&] { return cardStatus("demo-table-1") == "FREE"; }, 5s))
      << "free again once paid: " << cardStatus("demo-table-1");
  EXPECT_EQ(tableStatus("demo-table-1"), "free");
  EXPECT_EQ(bars(), Texts{});

  // Back home, then the close-shift dialog over the home screen, left
  // without closing.
  tap("headerBackCell");
  expectHome();
  tap("home-row-closeShift");
  QWidget* dialog = waitFor("CloseShiftModal");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("close-shift-title"))->text(),
            QStringLiteral("Shift report (Z-Hisobot)"));
  EXPECT_EQ(stateOf(dialog->findChild<ui_kit::PosButton*>(QStringLiteral("close-shift-count"))),
            "Cash count");
  test_support::saveScreenshot(*window, "demo_road_close_shift");
  tap("close-shift-close");
  EXPECT_TRUE(runUntil([&] { return seen(QStringLiteral("CloseShiftModal")) == nullptr; }, 3s));
  EXPECT_EQ(currentShiftId(), "demo-shift-1") << "cancelled, the shift goes on";
}

TEST_F(DemoMainRoad, OnAPhoneTheNewOrderSheetOpensTheTerminalForEachTypeTheCashierMayStart) {
  signInToDemo(QSize(390, 844));
  if (HasFatalFailure()) return;
  ASSERT_NE(waitFor("mobile-new-order-button"), nullptr) << screenKey().toStdString();
  using core::OrderType;
  for (const OrderType type : {OrderType::takeaway, OrderType::delivery, OrderType::dineIn}) {
    const std::string name(core::enumName(type));
    SCOPED_TRACE(name);
    tap("mobile-new-order-button");
    ASSERT_NE(waitFor("new-order-sheet"), nullptr);
    if (type == OrderType::takeaway) test_support::saveScreenshot(*window, "demo_road_new_order");
    tap(("new-order-type-" + name).c_str());
    if (type == OrderType::dineIn) {
      ASSERT_NE(waitFor("FloorPlanScreen"), nullptr);
      tap("table-card-demo-table-2");
    }
    ASSERT_TRUE(runUntil([&] { return terminal() != nullptr; }, 5s)) << screenKey().toStdString();
    EXPECT_EQ(seen(QStringLiteral("new-order-sheet")), nullptr);
    EXPECT_EQ(terminal()->inputs().orderType, type);
    tap("terminal-mobile-back");
    if (type == OrderType::dineIn) break;
    ASSERT_TRUE(runUntil([&] { return terminal() == nullptr; }, 5s));
  }
}

TEST_F(DemoMainRoad, AReservationIsBookedAndConfirmedFromTheHomeScreen) {
  signInToDemo(QSize(1366, 768));
  if (HasFatalFailure()) return;
  expectHome();
  if (HasFatalFailure()) return;
  tap("home-row-reservations");
  ASSERT_NE(waitFor("reservation-screen"), nullptr) << screenKey().toStdString();
  ASSERT_NE(waitFor("reservations-empty"), nullptr) << "the demo branch books nobody by itself";

  tap("reservations-add");
  ASSERT_NE(waitFor("create-reservation"), nullptr);
  type("reservation-form-name", QStringLiteral("Aziz Karimov"));
  type("reservation-form-phone", QStringLiteral("901234567"));
  tap("table-chip-demo-table-1");
  tap("reservation-form-save");
  auto* grid = waitFor<ReservationCardGrid>("reservations-grid");
  ASSERT_NE(grid, nullptr) << "the booking is listed";
  ASSERT_TRUE(runUntil([&] { return grid->count() == 1; }, 5s));
  EXPECT_EQ(grid->cardAt(0).name, QStringLiteral("Aziz Karimov"));
  EXPECT_EQ(grid->cardAt(0).when, QStringLiteral("05.03.2025 · 19:00"));
  EXPECT_EQ(grid->cardAt(0).status, QStringLiteral("Pending"));
  EXPECT_EQ(bars(), std::vector<std::string>{"Reservation created: Aziz Karimov"});

  clickAt(grid, grid->cardRect(0).center());
  tap("reservation-action-confirmed");
  // The new status shows a moment, then the details close and the list loads again.
  ASSERT_TRUE(runUntil(
      [&] {
        return seen(QStringLiteral("reservation-details")) == nullptr && grid->count() == 1 &&
               grid->cardAt(0).status == QStringLiteral("Confirmed");
      },
      5s));
  test_support::saveScreenshot(*window, "demo_road_reservations");
}

TEST_F(DemoMainRoad, TheHallOfABigWindowShowsEveryTableOfTheDemoBranch) {
  signInToDemo(QSize(1920, 1080));
  if (HasFatalFailure()) return;
  expectHome();
  if (HasFatalFailure()) return;
  tap("home-row-floorPlan");
  ASSERT_NE(waitFor("FloorPlanScreen"), nullptr);
  ASSERT_NE(waitFor("table-card-demo-table-10"), nullptr) << "all ten in view";
  EXPECT_EQ(hallChip("hall-status-occupied"), "Occupied (0)");
  EXPECT_EQ(cardStatus("demo-table-7"), "FREE");
  test_support::saveScreenshot(*window, "demo_road_hall_1920");
}

}  // namespace
}  // namespace cashier
