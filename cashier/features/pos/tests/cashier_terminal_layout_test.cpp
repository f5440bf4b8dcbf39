/*
 * Tests how the terminal divides its window and what a tap or a cart change does to the parts. The
 * width rules are checked on their own, then the switch between mobile and desktop on a live
 * terminal. The last tests tap rows of the receipt column and read the result from the line bar
 * and the layout, calling settle after changes made outside a tap.
 */
#include <gtest/gtest.h>

#include <qtestmouse.h>
#include <QListView>
#include <limits>

#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_bar.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/cashier_terminal_parts.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using terminal_parts::orderOf;
// --- Layout -------------------------------------------------------------------

TEST_F(TerminalTest, ColumnWidthFollowsTheWindowOnlyAtTheDefaultCartWidth) {
  struct Case {
    double cartWidth;
    double scale;
    int window;
    double width;
  };
  QWidget window;
  // At the default width of 400 and scale 1 the window decides: 1500 gives 600, or 40%, while 1024
  // would give 409.6 and is raised to 420, and 2000 would give 800 and is cut to 760. The other
  // cases are cart width times scale: 400 by 1.5 is 600, and 380 by 1.25 is 475 at either window
  // size.
  for (const Case& c :
       {Case{400, 1, 1500, 600}, Case{400, 1, 1024, 420}, Case{400, 1, 2000, 760},
        Case{400, 1.5, 1023, 600}, Case{380, 1.25, 1500, 475}, Case{380, 1.25, 800, 475}}) {
    SCOPED_TRACE(testing::Message() << c.cartWidth << " x " << c.scale << " at " << c.window);
    window.resize(c.window, 700);
    PosSettings record;
    record.cartWidth = c.cartWidth;
    record.globalScale = c.scale;
    EXPECT_DOUBLE_EQ(TerminalLayout::_receiptColumnWidthFor(&window, record), c.width);
  }
}

TEST_F(TerminalTest, NoUsableColumnWidthLeavesTheColumnFreeAndWithoutItsRule) {
  // NaN needs its own case because every ordered comparison with it is false, so a test for zero
  // or less would let it through.
  for (double width : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(receiptColumnFixedWidth(width), std::nullopt);
  }
  EXPECT_EQ(receiptColumnFixedWidth(475.4), 475);
}

TEST_F(TerminalTest, ANarrowWindowShowsTheMobileLayoutAndAWideOneTheDesktop) {
  // 1023 and 1024 stand on either side of the switch, and the same terminal has to change layout
  // when it is resized.
  CashierTerminal& t = show(inputsFor(staff("w1")), 1023);
  EXPECT_TRUE(t.parts().layout.showsMobileLayout());
  EXPECT_EQ(t.receiptColumn(), nullptr);
  navigator->resize(1024, 800);
  settle();
  EXPECT_FALSE(t.parts().layout.showsMobileLayout());
  ASSERT_NE(t.receiptColumn(), nullptr);
  // At exactly 1024 the live column takes the lower bound of 420, as in the width table.
  EXPECT_EQ(t.findChild<QWidget*>(QStringLiteral("terminal-receipt-column"))->width(), 420);
}

TEST_F(TerminalTest, AnAddedLineRebuildsTheColumnAloneAndKeepsTheSelectionByLineId) {
  std::vector<core::OrderItem> lines;
  for (int i = 0; i < 100; ++i) lines.push_back(lineOf("l" + std::to_string(i), 1000));
  open(orderOf(lines), 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  clickRow(5);
  ASSERT_EQ(t.parts().lineBar.selectedLineId(), "l5");
  // The counters are read after the tap, so whatever the tap itself rebuilt is left out of the
  // comparison.
  const int frames = t.parts().layout.frameBuilds();
  const int menus = t.parts().layout.menuBuilds();
  const int columns = t.parts().layout.columnBuilds();

  core::Product product;
  product.id = "p-new";
  product.name = "Somsa";
  product.price = 8000;
  ASSERT_TRUE(finish(engine().addItem(std::nullopt, product)));
  settle();
  // The frame and the menu must not be built again for a cart change; only the column's counter
  // may grow.
  EXPECT_EQ(t.parts().layout.frameBuilds(), frames);
  EXPECT_EQ(t.parts().layout.menuBuilds(), menus);
  EXPECT_GT(t.parts().layout.columnBuilds(), columns);
  // 100 opened lines and the added one make 101, and the header and the actions row bring it to
  // 103.
  EXPECT_EQ(t.receiptColumn()->lines()->model()->rowCount(), 103)
      << "with the takeaway header and the selected line's actions";

  // A line before the selected one goes: the selection stays on its line.
  core::Order shorter = *current().order;
  // Dropping the first line moves l5 from index 5 to index 4. A selection kept by index would now
  // point at l6.
  shorter.items = core::List<core::OrderItem>(
      std::vector<core::OrderItem>(shorter.items.begin() + 1, shorter.items.end()));
  engine().setState(current().copyWith({.order = shorter}));
  settle();
  EXPECT_EQ(t.receiptColumn()->inputs().selectedLine, 4u);
  clickRow(4);
  EXPECT_EQ(t.parts().lineBar.selectedLineId(), std::nullopt)
      << "a tap on the selected line clears it";
}

TEST_F(TerminalTest, GroupTapsPickTheCartTabAndTheGuest) {
  // Two lines belong to guests 1 and 2, and the third is takeaway with no guest, so each forms a
  // group with its own header row.
  core::Order order = orderOf(
      {lineOf("a", 1000, 1, 1), lineOf("b", 2000, 1, 2), lineOf("c", 3000, 1, std::nullopt, true)});
  order.guestCount = 2;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  // Rows: guest 1, a, guest 2, b, takeaway, c.
  clickRow(2);
  EXPECT_EQ(t.parts().layout.activeGuest(), 2);
  EXPECT_EQ(t.parts().layout.cartTab(), CartTab::dineIn);
  clickRow(4);
  EXPECT_EQ(t.parts().layout.cartTab(), CartTab::takeaway);
  EXPECT_TRUE(t.receiptColumn()->inputs().takeawayMode);
  auto* exit = t.findChild<ui_kit::PosButton*>(QStringLiteral("terminal-cart-exit-takeaway"));
  ASSERT_NE(exit, nullptr);
  QTest::mouseClick(exit, Qt::LeftButton);
  EXPECT_EQ(t.parts().layout.cartTab(), CartTab::dineIn);
  // Leaving takeaway brings back the guest picked before it, since the takeaway tap did not clear
  // that choice.
  EXPECT_EQ(t.parts().layout.activeGuest(), 2);
}

}  // namespace
}  // namespace cashier
