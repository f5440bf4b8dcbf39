// The terminal's menu side as the cashier meets it: the real menu cache on the
// database file, cards tapped and codes scanned into the order on the
// POS-server double.

// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/product.h"

#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/tests/terminal_menu_fixture.h"

#include <qtestkeyboard.h>
#include <qtestmouse.h>
#include <qtestsupport_widgets.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/cart_panel_rows.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/tests/menu_store.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/screenshot.h"
#include "ui_kit/elided_label.h"

namespace cashier::terminal_menu {
namespace {

TEST_F(TerminalMenuTest, ATapOnATablesMenuOpensItsBillAndTheLineShowsInEitherLayout) {
  struct Case {
    const char* name;
    int width;
    // A table of its own: the bill of the case before stays open.
    int table;
    // The rows the screen shows for the order, joined.
    std::function<QString(CashierTerminal&)> rowsShown;
  };
  const Case cases[] = {
      {"desktop", 1280, 1,
       [](CashierTerminal& t) {
         QStringList rows;
         const QAbstractItemModel* model = t.receiptColumn()->lines()->model();
         for (int row = 0; row < model->rowCount(); ++row)
           rows << model->index(row, 0).data().toString();
         return rows.join(u'|');
       }},
      {"phone", 800, 2,
       [](CashierTerminal& t) {
         QStringList rows;
         CartRowsView* lines = t.parts().layout.cartPanel()->lines();
         for (int row = 0; row < lines->rows()->rowCount(); ++row) {
           QWidget* shown = lines->rowWidget(row);
           auto* title =
               shown ? shown->findChild<ui_kit::ElidedLabel*>(QStringLiteral("cart-line-title"))
                     : nullptr;
           if (title) rows << title->text();
         }
         return rows.join(u'|');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finish(engine().clear());
    server.clearRequests();
    fakeFloorPlan = std::make_shared<test_support::FakeFloorPlanRepository>();
    floorPlan = fakeFloorPlan;
    rebuild();
    CashierTerminal& t = showTable(c.width, 800, c.table);
    const std::string table = "t" + std::to_string(c.table);
    ASSERT_EQ(t.parts().layout.showsMobileLayout(), std::string(c.name) == "phone");

    tapCard("p2");
    ASSERT_TRUE(test_support::waitUntil([&] { return !orderedProducts().empty(); }));
    settle();
    const auto posts = sent("POST", "/orders");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(textIn(posts[0], "label"), "Hisob 1");
    EXPECT_EQ(textIn(posts[0], "tableId"), table);
    EXPECT_EQ(fakeFloorPlan->lines(), std::vector<std::string>{table + " occupied o9 2"});
    EXPECT_EQ(orderedProducts(), std::vector<std::string>{"p2"});
    EXPECT_TRUE(c.rowsShown(t).contains(QStringLiteral("Lag'mon"))) << c.rowsShown(t).toStdString();
    EXPECT_TRUE(barText().isEmpty()) << barText().toStdString();
    close();
  }
}

TEST_F(TerminalMenuTest, ScannedCodesAddTheirProductAndLiftTheSearch) {
  showTable();
  navigator->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(navigator.get()));
  QLineEdit* search = terminal->menuArea()->searchField();

  // A filter typed by hand, then the scanner's burst while the field is left.
  search->setText(QStringLiteral("Cola"));
  settle();
  EXPECT_EQ(grid()->model()->rowCount(), 1);
  terminal->setFocus();
  typeKeys(QStringLiteral("4780000001"));
  ASSERT_TRUE(test_support::waitUntil([&] { return orderedProducts().size() == 1; }));
  EXPECT_EQ(orderedProducts(), std::vector<std::string>{"p1"});
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_EQ(grid()->model()->rowCount(), 6);

  // A code typed into the field and confirmed there.
  search->setFocus();
  QTest::keyClicks(search, QStringLiteral("4780000005"));
  EXPECT_TRUE(search->hasFocus()) << "the field keeps the focus while the menu follows it";
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_TRUE(test_support::waitUntil([&] { return orderedProducts().size() == 2; }));
  EXPECT_EQ(orderedProducts().back(), "p5");
  EXPECT_TRUE(search->text().isEmpty());

  // A name there only filters; an unknown code from the scanner says so.
  QTest::keyClicks(search, QStringLiteral("Osh"));
  QTest::keyClick(search, Qt::Key_Return);
  settle();
  EXPECT_EQ(search->text(), QStringLiteral("Osh"));
  EXPECT_EQ(orderedProducts().size(), 2u);
  EXPECT_TRUE(barText().isEmpty());
  terminal->setFocus();
  typeKeys(QStringLiteral("99999999"));
  EXPECT_EQ(nextBarText(), QStringLiteral("Product not found: 99999999"));
  EXPECT_EQ(orderedProducts().size(), 2u);

  // The order gone, the menu starts over.
  finish(engine().clear());
  settle();
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_EQ(grid()->model()->rowCount(), 6);
}

}  // namespace
}  // namespace cashier::terminal_menu
