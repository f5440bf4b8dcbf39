// The terminal's header strip and who owns the order, and what an order's
// change keeps or resets of the screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <optional>

#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/cashier_terminal_parts.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

using core::UserRole;
using terminal_parts::orderOf;

// --- The header strip and ownership ---------------------------------------------

TEST_F(TerminalTest, TheStripFallsBackWithoutOrderTablesOrOwner) {
  employees = {employeeWith("c1", UserRole::cashier, "Dilnoza")};
  rebuild();
  auto inputs = inputsFor(employeeWith("c1", UserRole::cashier, "Dilnoza"));
  inputs.guests = 3;
  // No table or room is set up for "t9", so the place text has to come from the number passed in
  // the inputs.
  inputs.tableId = "t9";
  inputs.tableNumber = 9;
  CashierTerminal& t = show(inputs);
  // With no order, the guest count comes from the inputs, the title is the bare word and the owner
  // is a dash. The viewer "Dilnoza" must not be shown as the waiter, though she is in the employee
  // list.
  ReceiptHeaderStrip::Inputs expected{
      .openedAt = std::nullopt,
      .guests = QStringLiteral("Guests: 3"),
      .title = QStringLiteral("Order"),
      .place = QStringLiteral("Dine in → Table 9"),
      .waiterName = QStringLiteral("—"),
      .ownerCaption = QStringLiteral("Waiter"),
  };
  EXPECT_EQ(t.receiptColumn()->strip()->inputs(), expected);
  EXPECT_FALSE(t.receiptColumn()->inputs().readOnly);

  core::Order order = orderOf({lineOf("a", 1000)});
  // Blanks alone count as no number, so the title below stays "Order".
  order.orderNumber = "  ";
  // An empty id means no owner, not an unknown one: the order is neither read-only nor marked as
  // foreign.
  order.waiterId = "";
  // Local time, so the expected "14:05" does not depend on the time zone of the machine.
  order.createdAt = core::DateTime::local(2025, 3, 5, 14, 5, 0);
  open(order, 1);
  settle();
  const auto& strip = t.receiptColumn()->strip()->inputs();
  EXPECT_EQ(strip.title, QStringLiteral("Order"));
  EXPECT_EQ(strip.openedAt, QStringLiteral("14:05"));
  EXPECT_FALSE(t.receiptColumn()->inputs().readOnly) << "no waiter: editable by everyone";
  EXPECT_FALSE(strip.foreignWaiter);
}

struct OwnershipCase {
  const char* name;
  core::User viewer;
  std::optional<std::string> waiterId;
  // Independent of the next field: a cashier looking at a waiter's order gets true and false, a
  // waiter with the right to edit others' orders gets false and true.
  bool readOnly;
  bool foreign;
  const char* waiterName;
  const char* caption;
  const char* banner;  // "" when none
};

class TerminalOwnership : public TerminalTest,
                          public ::testing::WithParamInterface<OwnershipCase> {};

TEST_P(TerminalOwnership, DecidesTheBannerAndTheWaiterCell) {
  const OwnershipCase& c = GetParam();
  // The owners are looked up here by id. "gone" is left out on purpose of the case that expects a
  // dash for the name.
  employees = {employeeWith("w2", UserRole::waiter, "Bobur"),
               employeeWith("a1", UserRole::admin, "Kamola")};
  rebuild();
  core::Order order = orderOf({lineOf("a", 1000)});
  order.waiterId = c.waiterId;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(c.viewer));
  const auto& column = t.receiptColumn()->inputs();
  EXPECT_EQ(column.readOnly, c.readOnly);
  EXPECT_EQ(column.header.foreignWaiter, c.foreign);
  EXPECT_EQ(column.header.waiterName, QString::fromUtf8(c.waiterName));
  EXPECT_EQ(column.header.ownerCaption, QString::fromUtf8(c.caption));
  // The text is read from the tooltip. Without a banner a null QString is compared, which equals
  // the empty text of the cases that expect none.
  auto* banner = t.findChild<QLabel*>(QStringLiteral("terminal-read-only-text"));
  EXPECT_EQ(banner ? banner->toolTip() : QString(), QString::fromUtf8(c.banner));
}

// Ownership goes by employee id, so "w2" viewing an order of "w2" may edit it. The edit_others
// permission lifts the read-only state but not the foreign mark. The caption follows the owner's
// role, not the viewer's: "a1" is an admin and gives "Administrator".
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalOwnership,
    ::testing::Values(
        OwnershipCase{"OwnOrder", employeeWith("w2", UserRole::waiter, "Bobur"), "w2", false, false,
                      "Bobur", "Waiter", ""},
        OwnershipCase{"CashierOnAWaitersOrder", employeeWith("c1", UserRole::cashier, "Dilnoza"),
                      "w2", true, false, "Bobur", "Waiter", "Bobur's order — view only"},
        OwnershipCase{"WaiterAllowedToEditOthersIsStillTinted",
                      employeeWith("w1", UserRole::waiter, "Aziza", {"orders.orders.edit_others"}),
                      "w2", false, true, "Bobur", "Waiter", ""},
        OwnershipCase{"OwnerUnknownToTheList", employeeWith("c1", UserRole::cashier, "Dilnoza"),
                      "gone", true, false, "—", "Waiter", "'s order — view only"},
        OwnershipCase{"AdminOwnerCaption", employeeWith("w1", UserRole::waiter, "Aziza"), "a1",
                      true, true, "Kamola", "Administrator", "Kamola's order — view only"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Order changes ------------------------------------------------------------------

TEST_F(TerminalTest, OrderChangesKeepOrResetTheScreensState) {
  core::Order order = orderOf({lineOf("a", 1000, 1, 1), lineOf("b", 1000, 1, 2)});
  order.guestCount = 2;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  // The signature recorded on opening is the baseline compared below; it has to exist, or the
  // later equality would prove nothing.
  const auto signature = t.parts().saves.cleanSignature();
  ASSERT_TRUE(signature);
  // The rows are the header of guest 1, line a, the header of guest 2, line b and then the
  // takeaway header, so indexes 2 and 4 are headers.
  clickRow(2);  // guest 2
  ASSERT_EQ(t.parts().layout.activeGuest(), 2);
  clickRow(4);  // takeaway
  ASSERT_EQ(t.parts().layout.cartTab(), CartTab::takeaway);

  // Only the version moves while the id stays "o1", so this must count as the same order and reset
  // nothing.
  engine().setState(current().copyWith({.version = 2}));
  settle();
  EXPECT_EQ(t.parts().saves.cleanSignature(), signature) << "a new version of the same order";
  EXPECT_EQ(t.parts().layout.activeGuest(), 2);

  // Set just before the order is cleared, so that the empty note afterwards shows it was dropped
  // with its order.
  t.parts().layout.setPendingOrderNote(QStringLiteral("no onion"));
  finish(engine().clear());
  settle();
  // Clearing drops what belonged to the order, its signature and pending note, while the cashier's
  // place on the screen survives.
  EXPECT_EQ(t.parts().saves.cleanSignature(), std::nullopt);
  EXPECT_EQ(t.parts().layout.pendingOrderNote(), std::nullopt);
  EXPECT_EQ(t.parts().layout.cartTab(), CartTab::takeaway) << "the cart tab stays";
  EXPECT_EQ(t.parts().layout.activeGuest(), 2) << "so does the guest";

  core::Order other = orderOf({lineOf("c", 1000)});
  // orderOf always gives "o1"; the new id is what makes this another order.
  other.id = "o2";
  open(other, 1);
  settle();
  // Opening the other order takes a fresh baseline, and it is here, not on clearing, that the
  // active guest is reset.
  EXPECT_TRUE(t.parts().saves.cleanSignature());
  EXPECT_EQ(t.parts().layout.activeGuest(), std::nullopt) << "another order starts without a guest";
}

TEST_F(TerminalTest, AFirstStateThatIsAlreadyConflictedOrLockedShowsItsNotice) {
  struct Case {
    const char* name;
    CurrentOrderChanges changes;
    const char* notice;
  };
  for (const Case& c :
       {Case{"conflict",
             {.conflictedRecently = true},
             "Another cashier modified this order. Reloaded latest version."},
        Case{"locked by name",
             {.lockedByOther = std::string("till-2"), .lockedByEmployeeName = std::string("Bobur")},
             "Bobur is editing this order. Please wait."},
        Case{"locked anonymously",
             {.lockedByOther = std::string("till-2")},
             "Another cashier is editing this order. Please wait."}}) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, so neither a lock nor a conflict carries over into the next.
    rebuild();
    open(orderOf({lineOf("a", 1000)}), 1);
    // Put in place before the terminal exists, so the terminal never sees a change from free to
    // locked or conflicted and must judge by the state alone.
    engine().setState(current().copyWith(c.changes));
    show(inputsFor(staff("w1")));
    dropBars();
    // Any change of state will do: this one touches neither the conflict nor the lock, yet the
    // notice must come with it.
    engine().setState(current().copyWith({.inFlight = true}));
    EXPECT_EQ(nextBarText(), QString::fromUtf8(c.notice));
    dropBars();
    // The conflict or lock is still in the state at this second change, so a terminal that did not
    // remember its notice would repeat it.
    engine().setState(current().copyWith({.inFlight = false}));
    settle();
    EXPECT_EQ(barText(), QString()) << "shown once";
  }
}

}  // namespace
}  // namespace cashier
