// The terminal's part of demo mode's road: the menu's dialogs, the bill as
// the user reads it and the payment in two tenders, apart from the rest of
// the road, since together they took one compile above the memory line.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLabel>

#include "cashier/app/tests/demo_main_road.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {

// With no name given the search goes by type alone. The result is null while no terminal is
// visible, and addProduct and bill use it unchecked, so they need the terminal on screen.
CashierTerminal* DemoMainRoad::terminal() const {
  return seen<CashierTerminal>({});
}

// The cards are rows of a model and not widgets, so the click goes to the grid's viewport at the
// middle of the card's rectangle.
void DemoMainRoad::addProduct(const std::string& id) {
  ProductGrid* grid = terminal()->menuArea()->productGrid();
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    if (grid->productAt(row).id != id) continue;
    clickAt(grid->viewport(), grid->cardRect(row).center());
    return;
  }
  ADD_FAILURE() << "no card of " << id;
}

// A button without a handler reads as its label with " (off)"; an absent or hidden one reads as
// "-".
std::string DemoMainRoad::stateOf(const ui_kit::PosButton* button) {
  if (button == nullptr || !button->isVisible()) return "-";
  std::string out = button->options().label.toStdString();
  if (!button->options().onPressed) out += " (off)";
  return out;
}

// Two lines a and b with a total of T read as "{a, b} T left / main". Rows without text are left
// out, so they add no stray commas.
std::string DemoMainRoad::bill() {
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

// The bill is read again after the wait, so when the expected one never comes the caller's
// comparison prints what was really there.
std::string DemoMainRoad::billOnce(const std::string& expected) {
  runUntil(
      [&] {
        noteBar();
        return terminal() != nullptr && bill() == expected;
      },
      5s);
  return terminal() != nullptr ? bill() : std::string("(no terminal)");
}

void DemoMainRoad::addTheMenu(const std::string& firstBill) {
  // Products are looked up by id among the rows, so adding starts only once the grid holds at
  // least nine of them.
  ASSERT_TRUE(runUntil(
      [&] {
        return terminal() != nullptr &&
               terminal()->menuArea()->productGrid()->model()->rowCount() >= 9;
      },
      5s));
  addProduct("demo-p-osh");
  // The bill is checked after the first dish alone; the caller checks the full one, since the
  // combo's answer may still be on its way when this returns.
  EXPECT_EQ(billOnce(firstBill), firstBill);
  addProduct("demo-p-osh");
  addProduct("demo-p-shashlik");
  // This dish asks twice, and the modifiers open only after a variant is chosen, so each dialog is
  // awaited before its option is tapped.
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

// The three amounts have to agree with the fixed tenders of 50000 by card and 200000 in cash. A
// total of 170000 would leave 120000 after the card and give 80000 in change.
void DemoMainRoad::payInTwoTenders(const QString& total, const QString& afterCard,
                                   const QString& change) {
  ASSERT_NE(waitFor("payment-modal"), nullptr);
  EXPECT_EQ(textOf("payment-total"), total);
  tap("payment-method-card");
  typeOnKeypad(QStringLiteral("50000"));
  tap("payment-take");
  // The remainder changes only when the card payment has been answered. The cash must not be typed
  // before that, or the change would be worked out from the old remainder.
  runUntil([&] { return textOf("payment-remaining") == afterCard; }, 5s);
  EXPECT_EQ(textOf("payment-remaining"), afterCard);
  tap("payment-method-cash");
  typeOnKeypad(QStringLiteral("200000"));
  EXPECT_EQ(textOf("payment-change"), change);
  tap("payment-take");
  ASSERT_NE(waitFor("paid-modal"), nullptr);
  // The paid panel has to take the payment dialog's place, not open on top of it.
  EXPECT_EQ(seen(QStringLiteral("payment-modal")), nullptr);
}

}  // namespace cashier
