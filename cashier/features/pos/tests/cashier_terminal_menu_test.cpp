// The terminal's menu side as the cashier meets it: the real menu cache on the
// database file, cards tapped and codes scanned into the order on the
// POS-server double. The pictures land in build/screenshots/terminal_menu_*.png.

// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/product.h"

#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/tests/terminal_fixture.h"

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

namespace cashier {
namespace {

core::Product dish(const std::string& id, const std::string& name, const std::string& category,
                   double price) {
  core::Product p;
  p.id = id;
  p.name = name;
  p.categoryId = category;
  p.price = price;
  p.barcode = "478000000" + id.substr(1);
  return p;
}

core::Category section(const std::string& id, const std::string& name) {
  core::Category c;
  c.id = id;
  c.name = name;
  return c;
}

const AppLocale kLocales[] = {
    {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};

class TerminalMenuTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    finish(storeCategories(*db, {section("c1", "Issiq taomlar"), section("c2", "Salatlar"),
                                 section("c3", "Ichimliklar")}));
    finish(storeProducts(
        *db, {dish("p1", "Osh", "c1", 45000), dish("p2", "Lag'mon", "c1", 38000),
              dish("p3", "Manti", "c1", 32000), dish("p4", "Achichuk", "c2", 15000),
              dish("p5", "Choy", "c3", 5000), dish("p6", "Coca-Cola 0.5", "c3", 12000)}));
    floorPlan = fakeFloorPlan;
    rebuild();
    server.route("POST", api("/orders")).handle([](const PosRequest& request) {
      core::Order created = sampleOrder("o9", core::OrderStatus::draft);
      created.tableId = textIn(request, "tableId");
      created.waiterId = "w1";
      created.items = {};
      created.total = 0;
      return orderAnswer(created, 1);
    });
  }

  // The terminal of a table with two guests, its menu loaded.
  CashierTerminal& showTable(int width = 1280, int height = 800, int table = 1) {
    auto inputs = inputsFor(employeeWith("w1", core::UserRole::waiter, "Aziz"));
    inputs.tableId = "t" + std::to_string(table);
    inputs.tableNumber = table;
    inputs.guests = 2;
    CashierTerminal& shown = show(inputs, width, height);
    EXPECT_TRUE(test_support::waitUntil([&] { return grid()->model()->rowCount() == 6; }));
    return shown;
  }

  ProductGrid* grid() const { return terminal->menuArea()->productGrid(); }

  void tapCard(const std::string& productId) {
    for (int row = 0; row < grid()->model()->rowCount(); ++row) {
      if (grid()->productAt(row).id != productId) continue;
      QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cardRect(row).center());
      return;
    }
    ADD_FAILURE() << "no card of " << productId;
  }

  std::vector<std::string> orderedProducts() {
    std::vector<std::string> ids;
    if (current().order) {
      for (const auto& line : current().order->items) ids.push_back(line.productId);
    }
    return ids;
  }

  // Sends keys to whatever has the focus, `gapMs` apart on their own clock.
  void typeKeys(const QString& text, uint64_t gapMs = 8) {
    for (const QChar ch : text) key(Qt::Key_unknown, QString(ch), gapMs);
    key(Qt::Key_Return, QStringLiteral("\r"), gapMs);
  }
  void key(int code, const QString& text, uint64_t gapMs) {
    keyClockMs += gapMs;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    press.setTimestamp(keyClockMs);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : terminal;
    QApplication::sendEvent(target, &press);
  }

  std::shared_ptr<test_support::FakeFloorPlanRepository> fakeFloorPlan =
      std::make_shared<test_support::FakeFloorPlanRepository>();
  uint64_t keyClockMs = 10000;
};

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

TEST_F(TerminalMenuTest, AProductIsNamedByItsLineElseByTheCachedMenu) {
  CashierTerminal& t = showTable();
  EXPECT_EQ(t.parts().notices._productNameById(QStringLiteral("p4")),
            std::optional<QString>(QStringLiteral("Achichuk")))
      << "not in the order yet, as a refused first add is";
  EXPECT_EQ(t.parts().notices._productNameById(QStringLiteral("p404")), std::nullopt);

  tapCard("p2");
  ASSERT_TRUE(test_support::waitUntil([&] { return !orderedProducts().empty(); }));
  // The menu renames the dish; the line keeps the name it was sold under.
  finish(storeProducts(*db, {dish("p2", "Lag'mon (yangi)", "c1", 38000)}));
  ASSERT_TRUE(test_support::waitUntil([&] { return grid()->model()->rowCount() == 1; }));
  EXPECT_EQ(t.parts().notices._productNameById(QStringLiteral("p2")),
            std::optional<QString>(QStringLiteral("Lag'mon")));
}

TEST_F(TerminalMenuTest, PicturesWithTheMenuPlaced) {
  for (const AppLocale& language : kLocales) {
    locale = language;
    rebuild();
    const std::string suffix =
        language.languageCode + (language.scriptCode ? "_" + *language.scriptCode : "");
    showTable(1280, 800);
    tapCard("p1");
    ASSERT_TRUE(test_support::waitUntil([&] { return !orderedProducts().empty(); }));
    settle();
    EXPECT_FALSE(
        test_support::saveScreenshot(*navigator, "terminal_menu_desktop_" + suffix).empty());
    close();
    showTable(800, 1280);
    EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_menu_phone_" + suffix).empty());
    close();
    finish(engine().clear());
  }
}

}  // namespace
}  // namespace cashier
