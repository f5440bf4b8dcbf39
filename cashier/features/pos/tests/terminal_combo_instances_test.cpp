// The terminal's combo instances once in the order: their edit, copies and
// removal, on the desktop's receipt and on the phone's cart.
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/tests/terminal_combos_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// The terminal's label on the dialog's confirm button.
std::string confirmLabelOf(const QWidget* modal) {
  // Needs an open combo dialog, so both callers assert that `comboModal()` is not null first.
  return modal->findChild<QAbstractButton*>(QStringLiteral("combo-modal-confirm"))
      ->text()
      .toStdString();
}

// --- Changing, copying and removing an instance ------------------------------------

TEST_F(ComboTest, AnEditKeepsTheInstanceItsGuestAndItsPlace) {
  openOrder({}, 3);
  CashierTerminal& t = showTerminal();
  // Selects guest 3 before the combo is added, so its lines carry a guest number that the edit
  // could visibly lose.
  t.receiptColumn()->inputs().onGroupTap(
      GuestGroup{.kind = GuestGroupKind::guest, .guestNo = 3, .lines = {}});
  run(t.parts().combos._addComboToCart(comboProduct(lunch())));
  // No option is named, so the dialog is confirmed with its preset choice, plov and tea.
  choose({});
  const std::string id = *instances().begin();
  // The amounts are those of the combo's lines, 35000 and 15000, not the menu prices of 45000 and
  // 8000.
  EXPECT_EQ(describe(id), (std::vector<std::string>{"plov 35000×1", "tea 15000×1"}));

  run(t.parts().combos._editComboInstance(id));
  ASSERT_NE(comboModal(), nullptr);
  EXPECT_EQ(confirmLabelOf(comboModal()), "Change combo contents");
  // Confirming the same contents is told as no change instead of rewriting the lines.
  choose({});
  EXPECT_EQ(nextBarText().toStdString(), "Nothing changed");
  dropBars();

  run(t.parts().combos._editComboInstance(id));
  choose({"combo-option-o-manti"});
  // The same id after plov gave way to manti shows that the lines were exchanged within the
  // instance, not removed and added as a new one.
  EXPECT_EQ(instances(), std::set<std::string>{id});
  EXPECT_EQ(describe(id), (std::vector<std::string>{"manti 35000×1", "tea 15000×1"}));
  for (const auto& line : lines()) EXPECT_EQ(line.guestNo, 3);

  // Once the kitchen has a line of it, the instance is not changed.
  core::Order sent = *current().order;
  std::vector<core::OrderItem> items(sent.items.begin(), sent.items.end());
  // One fired line out of the two is enough to close the whole instance to changes. `run` then
  // returns because the task ends, since no dialog opens.
  items[0].firedQuantity = 1;
  sent.items = core::List<core::OrderItem>(std::move(items));
  setEngineState(engine(), current().copyWith({.order = sent}));
  run(t.parts().combos._editComboInstance(id));
  EXPECT_EQ(comboModal(), nullptr);
  EXPECT_EQ(nextBarText().toStdString(),
            "This combo was sent to the kitchen — cancel it and add it again to change its "
            "contents");
}

TEST_F(ComboTest, ACopyRepeatsItsSourceAndFoldsWithIt) {
  // The permissions are set before `rebuildMenu`, which makes the container that the terminal is
  // shown with.
  userPermissions = {"orders.orders.edit"};
  rebuildMenu();
  openOrder();
  CashierTerminal& t = showTerminal();
  // This combo goes into the order without a dialog, so no `choose` follows and only the engine is
  // waited for.
  run(t.parts().combos._addComboToCart(comboProduct(grill())));
  waitForEngine();
  const std::string source = *instances().begin();
  // The copy is asked from the block of the selected line.
  t.receiptColumn()->inputs().onLineTap(0);
  settle();
  tap(t.receiptColumn(), QStringLiteral("combo-add-0"));
  waitForEngine();
  ASSERT_EQ(instances().size(), 2u);
  std::string copy;
  for (const auto& id : instances()) {
    // The set is sorted by id, not by the time of adding, so the copy is found as the instance
    // that is not the source.
    if (id != source) copy = id;
  }
  EXPECT_EQ(describe(copy), describe(source));
  double sourceTotal = 0;
  double copyTotal = 0;
  for (const auto& line : lines()) {
    (line.comboInstanceId == source ? sourceTotal : copyTotal) += line.totalPrice;
    if (line.productId == "kebab") {
      // The weight must be repeated in both instances: a copy that lost it could no longer match
      // the total of its source.
      EXPECT_DOUBLE_EQ(*line.weight, 0.3);
    }
  }
  EXPECT_DOUBLE_EQ(copyTotal, sourceTotal);
  EXPECT_DOUBLE_EQ(sourceTotal, 90000);
  std::vector<std::string> rows;
  const auto* model = t.receiptColumn()->lines()->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    rows.push_back(model->index(r, 0).data().toString().toStdString());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"GUEST 1", "Grill", "", "Taom kebab", "", "Taom bread",
                                            "GUEST 2", "Takeaway"}))
      << "the identical copies fold into one block, its buttons under its band and the selected "
         "line's actions under that line";
  // Gives an empty string when the label is absent, so a block without controls fails the
  // comparison instead of crashing the test.
  const auto count = [&] {
    auto* label = t.receiptColumn()->findChild<QLabel*>(QStringLiteral("combo-count-0"));
    return label ? label->text().toStdString() : std::string();
  };
  EXPECT_EQ(count(), "2");
  test_support::saveScreenshot(*terminal->receiptColumn(), "combo_two_copies");

  // Minus takes the block's first instance away, all its lines at once.
  tap(t.receiptColumn(), QStringLiteral("combo-remove-0"));
  waitForEngine();
  // The two instances look alike in their folded block, so the id is what tells that the source
  // went and the copy stayed.
  EXPECT_EQ(instances(), std::set<std::string>{copy});
  EXPECT_EQ(lines().size(), 2u);
  // The block's controls belong to a selected line, so a line is selected again before the count
  // is read.
  t.receiptColumn()->inputs().onLineTap(0);
  settle();
  EXPECT_EQ(count(), "1");
}

TEST_F(ComboTest, ThePhoneCartCopiesRemovesAndEditsTheSelectedCombo) {
  userPermissions = {"orders.orders.edit"};
  rebuildMenu();
  openOrder();
  CashierTerminal& t = showTerminal(true);
  run(t.parts().combos._addComboToCart(comboProduct(lunch())));
  choose({});
  const std::string source = *instances().begin();
  CartPanel* cart = t.parts().layout.cartPanel();
  const auto select = [&] {
    cart->inputs().onLineTap(0);
    settle();
  };
  const auto count = [&] {
    auto* label = cart->findChild<QLabel*>(QStringLiteral("combo-count-0"));
    return label ? label->text().toStdString() : std::string();
  };
  EXPECT_EQ(count(), "") << "no block controls before a line of it is selected";

  select();
  tap(cart, QStringLiteral("combo-add-0"));
  waitForEngine();
  ASSERT_EQ(instances().size(), 2u);
  // Two instances of two lines each, folded on screen but still separate in the order.
  EXPECT_EQ(lines().size(), 4u);
  EXPECT_EQ(count(), "2");

  tap(cart, QStringLiteral("combo-remove-0"));
  waitForEngine();
  ASSERT_EQ(instances().size(), 1u);
  // The instance left is the copy, so the edit further down works on the copy and not on the combo
  // first added.
  EXPECT_NE(*instances().begin(), source) << "minus takes the block's first instance away";
  EXPECT_EQ(lines().size(), 2u);

  select();
  EXPECT_EQ(count(), "1");
  tap(cart, QStringLiteral("combo-edit-0"));
  // The edit starts from a button here, not through `run`, so the test has to wait for the dialog
  // itself.
  test_support::waitUntil([&] { return comboModal() != nullptr; });
  ASSERT_NE(comboModal(), nullptr);
  EXPECT_EQ(confirmLabelOf(comboModal()), "Change combo contents");
  // Confirms the unchanged contents, so the edit is not left waiting on an open dialog when the
  // test ends.
  choose({});
}

}  // namespace
}  // namespace cashier
