// The main road of demo mode through the real screens, as a new user walks it:
// the first start, demo mode, any PIN, the home screen's order types, the
// menu's dialogs, a table picked in the hall, saving, the bill and payment
// in two tenders, up to the paid panel; each step says what the screen shows then.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>

#include "cashier/app/cashier_app.h"
#include "cashier/app/tests/root_app_fixture.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/dashboard_section.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/reservation/presentation/reservation_card_grid.h"
#include "core/enums/wire_enum.h"
#include "core/models/order.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

class DemoMainRoad : public RootApp {
 protected:
  // The widget of that name that the user sees now.
  template <typename W = QWidget>
  W* seen(const QString& name) const {
    for (W* w : window->findChildren<W*>(name)) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  template <typename W = QWidget>
  W* waitFor(const char* name) {
    W* found = nullptr;
    runUntil([&] { return (found = seen<W>(QString::fromUtf8(name))) != nullptr; }, 5s);
    return found;
  }
  QString textOf(const char* name) {
    auto* label = waitFor<QLabel>(name);
    return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromUtf8(name));
  }

  // Clicks, then lets the answers come in, noting the message bars shown meanwhile.
  void clickAt(QWidget* target, QPoint at) {
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    settle(300ms);
  }
  void settle(std::chrono::milliseconds budget) {
    runUntil(
        [&] {
          noteBar();
          return false;
        },
        budget);
  }
  void noteBar() {
    QWidget* current = app->navigator()->messageBars().current();
    if (current == nullptr || current == m_lastBar) return;
    m_lastBar = current;
    if (auto* label = current->findChild<QLabel*>()) m_bars.push_back(label->text().toStdString());
  }
  void tap(const char* name) {
    QWidget* target = waitFor(name);
    ASSERT_NE(target, nullptr) << name;
    clickAt(target, target->rect().center());
  }
  void type(const char* field, const QString& text) {
    auto* edit = waitFor<QLineEdit>(field);
    ASSERT_NE(edit, nullptr) << field;
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
  void typeOnKeypad(const QString& digits) {
    for (int i = 0; i < 14; ++i) tap("numpad-key-backspace");
    for (const QChar d : digits) tap(QStringLiteral("numpad-key-%1").arg(d).toUtf8().constData());
  }

  void tapButton(QWidget* button) {
    ASSERT_NE(button, nullptr);
    clickAt(button, button->rect().center());
  }

  std::vector<std::string> m_bars;
  QPointer<QWidget> m_lastBar;

  // What the hall's card of a table says of it, as the user reads it.
  std::string cardStatus(const std::string& tableId) {
    auto* card = seen<TableCard>(QString::fromStdString("table-card-" + tableId));
    return card ? card->inputs().statusLabel.toStdString() : std::string("(no card)");
  }
  // A status chip of the hall's toolbar, with its count.
  std::string hallChip(const char* name) {
    auto* chip = seen<FilterBtn>(QString::fromUtf8(name));
    return chip ? chip->text().toStdString() : std::string("(no chip)");
  }
  // The table's own status as the till holds it.
  std::string tableStatus(const std::string& tableId) {
    std::string status = "(unknown)";
    runUntil(
        [&] {
          const auto tables = container->read(tablesProvider);
          if (!tables) return false;
          for (const auto& table : *tables) {
            if (table.id == tableId) status = std::string(core::enumWire(table.status));
          }
          return true;
        },
        2s);
    return status;
  }

  // The order as the demo server holds it: status, lines sent to the
  // kitchen, and what was paid for it.
  std::string serverOrder(const std::string& id) {
    auto details = test_support::startTask(ordersRepository()->fetchDetails(id));
    auto payments = test_support::startTask(paymentsOf(id));
    runUntil([&] { return details->done && payments->done; });
    if (!details->value || !*details->value || !payments->value || !*payments->value) {
      return "(not read)";
    }
    const core::Order& order = details->value->value().order;
    size_t fired = 0;
    for (const auto& line : order.items) fired += line.firedQuantity >= line.quantity ? 1 : 0;
    return std::string(core::enumWire(order.status)) + ", " + std::to_string(fired) +
           " lines fired, " + std::to_string(static_cast<int64_t>(**payments->value)) + " paid";
  }

  CashierTerminal* terminal() const { return seen<CashierTerminal>({}); }

  void addProduct(const std::string& id) {
    ProductGrid* grid = terminal()->menuArea()->productGrid();
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      if (grid->productAt(row).id != id) continue;
      clickAt(grid->viewport(), grid->cardRect(row).center());
      return;
    }
    ADD_FAILURE() << "no card of " << id;
  }

  static std::string stateOf(const ui_kit::PosButton* button) {
    if (button == nullptr || !button->isVisible()) return "-";
    std::string out = button->options().label.toStdString();
    if (!button->options().onPressed) out += " (off)";
    return out;
  }

  // The bill's lines, then the footer's two buttons.
  std::string bill() {
    TerminalReceiptColumn* column = terminal()->receiptColumn();
    std::string lines;
    const QAbstractItemModel* model = column->lines()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString text = model->index(row, 0).data().toString();
      if (!text.isEmpty()) lines += (lines.empty() ? "" : ", ") + text.toStdString();
    }
    auto* total = column->findChild<QLabel*>(QStringLiteral("receipt-total-value"));
    return "{" + lines + "} " + (total ? total->text().toStdString() : std::string("-")) + " " +
           stateOf(column->leftButton()) + " / " + stateOf(column->mainButton());
  }

  // The message bars shown since the last look.
  std::vector<std::string> bars() {
    noteBar();
    std::vector<std::string> out = std::move(m_bars);
    m_bars.clear();
    return out;
  }

  // Waits until the bill reads `expected`, for the answers to come in.
  std::string billOnce(const std::string& expected) {
    runUntil(
        [&] {
          noteBar();
          return terminal() != nullptr && bill() == expected;
        },
        5s);
    return terminal() != nullptr ? bill() : std::string("(no terminal)");
  }

  void signInToDemo(QSize size) {
    start();
    window->resize(size);
    app->resize(size);
    ASSERT_TRUE(shows(QStringLiteral("setup-screen")));
    tap("setup-demo-mode");
    tap("confirm-dialog-confirm");
    ASSERT_TRUE(shows(QStringLiteral("cash-warning-listener"))) << screenKey().toStdString();
    ASSERT_NE(waitFor("login-user-card"), nullptr);
    tap("login-user-card");
    // The phone's sign-in asks for the PIN without the demo's hint.
    if (size.width() >= 1024) {
      EXPECT_EQ(textOf("login-demo-hint"), QStringLiteral("Demo: enter any 4 digits"));
    }
    for (const char* key : {"numpad-key-4", "numpad-key-2", "numpad-key-4", "numpad-key-2"}) {
      tap(key);
    }
  }

  // Home, with no shift to open first.
  void expectHome() {
    ASSERT_NE(waitFor("HomeScreen"), nullptr) << screenKey().toStdString();
    EXPECT_EQ(seen(QStringLiteral("OpenShiftModal")), nullptr);
    EXPECT_EQ(seen(QStringLiteral("ShiftRestrictionScreen")), nullptr);
    EXPECT_EQ(currentShiftId(), "demo-shift-1");
    QWidget* home = seen(QStringLiteral("HomeScreen"));
    // The demo employee is a cashier: every row of the dashboard is theirs.
    std::vector<std::string> rows;
    for (const char* key : {"home-row-quickCheck", "home-row-floorPlan", "home-row-closeShift",
                            "home-row-settings", "home-row-logout"}) {
      auto* row = home->findChild<DashboardRow*>(QString::fromUtf8(key));
      rows.push_back(row ? row->data().label.toStdString() : std::string("-"));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Quick check", "Floor plan", "Close shift",
                                              "Settings", "Log out"}));
    EXPECT_EQ(textOf("home-shift-since").left(6), QStringLiteral("since "));
  }

  // The plain dish twice, the one with variants and modifiers, the weighed
  // one and the combo, each through its own dialog.
  void addTheMenu(const std::string& firstBill) {
    ASSERT_TRUE(runUntil(
        [&] {
          return terminal() != nullptr &&
                 terminal()->menuArea()->productGrid()->model()->rowCount() >= 9;
        },
        5s));
    addProduct("demo-p-osh");
    EXPECT_EQ(billOnce(firstBill), firstBill);
    addProduct("demo-p-osh");
    addProduct("demo-p-shashlik");
    ASSERT_NE(waitFor("variant-modal"), nullptr);
    tap("variant-option-demo-v-qoy");
    ASSERT_NE(waitFor("modifier-modal"), nullptr);
    tap("modifier-option-demo-mg-sous-demo-mo-ketchup");
    tap("modifier-confirm");
    addProduct("demo-p-qazi");
    ASSERT_NE(waitFor("weighted-modal"), nullptr);
    tap("numpad-key-0");
    tap("numpad-key-.");
    tap("numpad-key-5");
    tap("weighted-confirm");
    addProduct("demo-combo-tushlik");
    ASSERT_NE(waitFor("combo-modal"), nullptr);
    tap("combo-modal-confirm");
  }

  // Card for part, cash for the rest with change, up to the paid panel.
  void payInTwoTenders(const QString& total, const QString& afterCard, const QString& change) {
    ASSERT_NE(waitFor("payment-modal"), nullptr);
    EXPECT_EQ(textOf("payment-total"), total);
    tap("payment-method-card");
    typeOnKeypad(QStringLiteral("50000"));
    tap("payment-take");
    runUntil([&] { return textOf("payment-remaining") == afterCard; }, 5s);
    EXPECT_EQ(textOf("payment-remaining"), afterCard);
    tap("payment-method-cash");
    typeOnKeypad(QStringLiteral("200000"));
    EXPECT_EQ(textOf("payment-change"), change);
    tap("payment-take");
    ASSERT_NE(waitFor("paid-modal"), nullptr);
    EXPECT_EQ(seen(QStringLiteral("payment-modal")), nullptr);
  }
};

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
