// The terminal's menu side as the cashier meets it: a product named by its
// line else by the cached menu, and the pictures with the menu placed. The
// pictures land in build/screenshots/terminal_menu_*.png.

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

const AppLocale kLocales[] = {
    {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};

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
}  // namespace cashier::terminal_menu
