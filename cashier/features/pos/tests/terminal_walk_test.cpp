// What a new user met on the terminal, each mended: one row per defect, each
// through the screen's own buttons over the server double that keeps what
// the till sent.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_main_road_fixture.h"
#include "cashier/features/pos/tests/terminal_main_road_parts.h"
#include "cashier/features/pos/tests/terminal_walk_parts.h"
#include "core/utils/money.h"
#include "test_support/screenshot.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"

namespace cashier::walk {

// Opens the menu in a 1366 by 768 window and checks two separate things: the popup ends inside the
// window, and scrolling can bring each place wholly into view.
void TerminalWalk::theMoreActionsMenuKeepsEveryPlaceWithinReachAt768High() {
  showAtTable(1366, {}, inputs, 768);
  firstDish();
  auto* menu = cell<TerminalOverflowMenu>(QStringLiteral("terminal-overflow-menu"));
  ASSERT_NE(menu, nullptr);
  click(menu);
  QWidget* popup = nullptr;
  ASSERT_TRUE(test_support::waitUntil([&] {
    // The popup is looked for among the application's top-level widgets by name and visibility,
    // and polled for, since it need not be up when click() returns.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QStringLiteral("overflow-menu") && top->isVisible()) popup = top;
    }
    return popup != nullptr;
  }));
  // The geometry of a top-level widget is in screen coordinates, so the navigator's corner is
  // mapped to the screen before the two bottoms are compared.
  const QRect window(navigator->mapToGlobal(QPoint(0, 0)), navigator->size());
  EXPECT_LE(popup->geometry().bottom(), window.bottom()) << "inside the window";
  test_support::saveScreenshot(*popup, "walk_terminal_more_actions");
  auto* scroll = popup->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  const auto places = popup->findChildren<QWidget*>(QStringLiteral("overflow-menu-place"));
  ASSERT_FALSE(places.isEmpty());
  // Pins the end of the list, so the loop below is known to reach the last place and not a
  // shortened menu.
  EXPECT_EQ(places.back()->property("label").toString(), QStringLiteral("Log out"));
  for (QWidget* place : places) {
    SCOPED_TRACE(place->property("label").toString().toStdString());
    // Zero margins scroll just far enough to show the place. The rectangle is taken after
    // settle(), relative to the viewport, and contains() wants the whole of it, so a place cut at
    // either edge fails.
    scroll->ensureWidgetVisible(place, 0, 0);
    settle();
    const QRect at(place->mapTo(scroll->viewport(), QPoint(0, 0)), place->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(at));
  }
  test_support::saveScreenshot(*popup, "walk_terminal_more_actions_scrolled");
  popup->close();
}

// Walks the same first dish through a takeaway and then a dine-in order at 800 by 600, checking
// the form of the total and whether the primary button shows.
void TerminalWalk::theTabletWritesMoneyAsTheDesktopAndShowsSaveOnlyWhereTheDesktopDoes() {
  struct Case {
    const char* order;
    bool atTable;
    core::OrderType type;
    bool save;
  };
  for (const Case& c : {Case{"takeaway", false, core::OrderType::takeaway, false},
                        Case{"dine-in", true, core::OrderType::dineIn, true}}) {
    SCOPED_TRACE(c.order);
    atTable = c.atTable;
    CashierTerminal::Inputs opened = inputs;
    opened.orderType = c.type;
    // The shared inputs are copied and the table taken out of the copy, so the dine-in case still
    // finds its table in `inputs`.
    if (!c.atTable) {
      opened.tableId.reset();
      opened.tableNumber.reset();
    }
    showAtTable(800, {}, opened, 600);
    firstDish();
    // A failed ASSERT inside a helper leaves only that helper, so the loop has to stop here itself
    // before it uses the terminal.
    if (HasFatalFailure()) return;
    auto* total = terminal->findChild<QLabel*>(QStringLiteral("order-screen-total"));
    ASSERT_NE(total, nullptr);
    // Grouped, with the currency code, as the lines and the desktop write it.
    QString amount = total->text();
    amount.remove(QChar(0x00A0));
    amount.chop(4);
    EXPECT_EQ(total->text(), QString::fromStdString(core::formatCurrency(amount.toDouble())));
    if (!c.atTable) {
      EXPECT_EQ(total->text(), QString::fromStdString(core::formatCurrency(45000)));
    }
    auto* mobile = terminal->findChild<OrderScreenMobile*>();
    ASSERT_NE(mobile, nullptr);
    // isVisibleTo() asks about the button relative to the order screen, so the answer does not
    // depend on whether the screen's own parents are shown.
    EXPECT_EQ(mobile->primaryButton()->isVisibleTo(mobile), c.save);
    test_support::saveScreenshot(*navigator, std::string("walk_tablet_") + c.order);
    if (c.atTable) break;
    // The next order starts afresh, as after the first was paid.
    close();
    // The shift is set after rebuild(), as in the Russian label check, so that it goes into the
    // container the next showAtTable() works with.
    rebuild();
    setCurrentShift(*container, openShift());
    created = false;
  }
}

void TerminalWalk::theHeadersRussianToolLabelsShrinkToFitTheirCells() {
  // The language is chosen before rebuild() and the terminal shown last, so the header is laid out
  // with the Russian labels from the start.
  locale = AppLocale{"ru", std::nullopt};
  rebuild();
  setCurrentShift(*container, openShift());
  showAtTable(1366, {}, inputs, 768);
  int tools = 0;
  for (QWidget* tool : terminal->findChildren<QWidget*>()) {
    if (!tool->objectName().startsWith(QStringLiteral("headerTool_"))) continue;
    ++tools;
    // Only direct children are measured, because their geometry is in the tool's own coordinates
    // and can be compared with its width.
    for (QWidget* label : tool->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      // inherits() compares the class name as text, namespace included; if the icon class is
      // renamed, icons will be measured as labels.
      if (label->inherits("ui_kit::IconView")) continue;
      SCOPED_TRACE(tool->objectName().toStdString());
      EXPECT_GE(label->width(), label->sizeHint().width()) << "the label is cut";
      EXPECT_LE(label->geometry().right(), tool->width());
    }
  }
  // Without this the check would pass with nothing measured if the object name prefix changed.
  EXPECT_GT(tools, 0);
  test_support::saveScreenshot(*navigator, "walk_terminal_header_ru");
}

void TerminalWalk::theHeadersScaledFontSizesKeepTheirFractions() {
  for (const int width : {1280, 1366}) {
    SCOPED_TRACE(width);
    showAtTable(width, {}, inputs, 768);
    auto* title = terminal->findChild<QWidget*>(QStringLiteral("headerTitle"));
    ASSERT_NE(title, nullptr);
    // A point is 1/72 inch, so at 96 dpi a font of 14.343 points is about 19.124 pixels.
    // pointSizeF() gives -1 for a font set in pixels, so the title's font must be set in points.
    const qreal pixels = title->font().pointSizeF() * title->logicalDpiY() / 72.0;
    // Before scaling, 1366 * 0.014 is 19.124 and 1280 * 0.014 is 17.92. Rounding to 19 or 18 would
    // be off by 0.124 or 0.08, well beyond the tolerance of 0.01.
    EXPECT_NEAR(pixels, scaledSize(title, width * 0.014), 0.01);
    close();
  }
}

// The parameter is a pointer to a member function called on this fixture, so each row gets its own
// SetUp() and TearDown().
TEST_P(TerminalWalk, IsMended) {
  (this->*GetParam().check)();
}

// The checks are public because their addresses are taken here, outside the class. A row's name
// becomes the end of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    DefectsOfTheWalk, TerminalWalk,
    ::testing::Values(
        WalkRow{"FocusStaysOffFields",
                &TerminalWalk::saveBillAndPayMoveNoFocusToAFieldTheUserDidNotTouch},
        WalkRow{"MoreActionsWithinReach",
                &TerminalWalk::theMoreActionsMenuKeepsEveryPlaceWithinReachAt768High},
        WalkRow{"TabletMoneyAndFooter",
                &TerminalWalk::theTabletWritesMoneyAsTheDesktopAndShowsSaveOnlyWhereTheDesktopDoes},
        WalkRow{"RussianToolLabelsFit",
                &TerminalWalk::theHeadersRussianToolLabelsShrinkToFitTheirCells},
        WalkRow{"FontSizesKeepFractions",
                &TerminalWalk::theHeadersScaledFontSizesKeepTheirFractions}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace cashier::walk
