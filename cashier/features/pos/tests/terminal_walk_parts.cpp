/*
 * Walks one order from the first dish through save, bill and payment, and checks after each step
 * that no text field took the focus and that the on-screen keyboard stayed down. The base fixture
 * supplies the server and the clicks, while mountKeyboard() adds the keyboard listener and records
 * each line edit that gains focus. That record runs through the whole walk, so mountKeyboard() has
 * to come before the first dish. TearDown() takes the listener, the connection and the route
 * observer off again before the base fixture ends.
 */
#include "cashier/features/pos/tests/terminal_walk_parts.h"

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
#include "core/utils/money.h"
#include "test_support/screenshot.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"

namespace cashier::walk {

TerminalWalk::TerminalWalk() = default;
TerminalWalk::~TerminalWalk() = default;

void TerminalWalk::SetUp() {
  TerminalMainRoadTest::SetUp();
  inputs.user = employees[0];
  inputs.currentShift = openShift();
  inputs.tableId = "t1";
  inputs.tableNumber = 4;
  inputs.guests = 2;
  // Empty callbacks, so these actions are present in the inputs but do nothing when called.
  inputs.onCloseShift = [] {};
  inputs.onSwitchUser = [] {};
  inputs.onChangeOrderType = [] {};
}

void TerminalWalk::TearDown() {
  // The keyboard exists only if the test mounted it. The connection is cut first, since its
  // handler writes into this fixture, and the observer is removed while the navigator still
  // exists.
  if (keyboard) {
    QObject::disconnect(focusWatch);
    keyboard.reset();
    navigator->removeObserver(&keyboardRouteObserver());
  }
  TerminalMainRoadTest::TearDown();
}

void TerminalWalk::mountKeyboard() {
  navigator->addObserver(&keyboardRouteObserver());
  keyboard = std::make_unique<KeyboardFocusListener>(*container, navigator.get());
  // Focus changes are reported for the active window, so without this the watch could stay empty
  // and prove nothing.
  QApplication::setActiveWindow(navigator.get());
  focusWatch =
      QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget*, QWidget* now) {
        // The cast gives null for buttons and also when focus leaves for no widget, so just line
        // edits are recorded.
        if (auto* field = qobject_cast<QLineEdit*>(now)) {
          focusedFields.insert(field->objectName().toStdString());
        }
      });
}

void TerminalWalk::waitForMenu() {
  // The grid fills some time after the terminal is shown, and a tap on a card before then would
  // find nothing. The menu served here has 2 products.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return terminal->menuArea()->productGrid()->model()->rowCount() == 2; }));
}

void TerminalWalk::firstDish() {
  waitForMenu();
  tapCard("p1");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return current().order.has_value() && !current().order->items.empty(); }));
}

void TerminalWalk::saveBillAndPayMoveNoFocusToAFieldTheUserDidNotTouch() {
  showAtTable(1366, {}, inputs, 768);
  mountKeyboard();
  firstDish();
  // In the till's window the menu's search field comes next after the
  // footer's buttons in the focus chain.
  QWidget::setTabOrder(terminal->receiptColumn()->mainButton(),
                       terminal->menuArea()->searchField());
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"Save, answered without the lines, as the demo's server did",
       [&] {
         serveLinesForgotten(server, api(""), onServer, version);
         click(terminal->receiptColumn()->leftButton());
         ASSERT_TRUE(test_support::waitUntil(
             [&] { return current().order && current().order->items.empty(); }));
       }},
      {"Save",
       [&] {
         // Puts the full set of answers back after the step that lost the lines. The cart is empty
         // by then, so the dish is added again before saving.
         serveMainRoad(server, api(""), onServer, created, version, openShift());
         tapCard("p1");
         click(terminal->receiptColumn()->leftButton());
       }},
      {"Bill", [&] { click(terminal->receiptColumn()->mainButton()); }},
      {"Pay",
       [&] {
         // The same main button served as Bill in the step before, so this step relies on the bill
         // having gone through.
         click(terminal->receiptColumn()->mainButton());
         ASSERT_TRUE(test_support::waitUntil(
             [&] { return visible(QStringLiteral("payment-modal")) != nullptr; }));
       }},
      {"cash, taken",
       [&] {
         tap(QStringLiteral("payment-method-cash"));
         tap(QStringLiteral("payment-take"));
         ASSERT_TRUE(test_support::waitUntil(
             [&] { return visible(QStringLiteral("paid-modal")) != nullptr; }));
       }},
      {"the paid panel closed",
       [&] {
         tap(QStringLiteral("paid-close"));
         ASSERT_TRUE(test_support::waitUntil([&] { return !current().order.has_value(); }));
       }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    settle();
    // The set is not emptied between steps, so a field focused in one step fails that step and
    // those after it.
    EXPECT_EQ(focusedFields, std::set<std::string>{});
    EXPECT_FALSE(keyboard->isShown());
    if (std::string_view(name) == "Pay") {
      test_support::saveScreenshot(*navigator, "walk_terminal_payment");
      keypadKeepsItsSizeUnderTheKeyboard();
    }
    // A fatal check inside a step returns from its lambda only. Without this the walk would go on
    // to press buttons of a dialog that did not open.
    if (HasFatalFailure()) return;
  }
}

void TerminalWalk::keypadKeepsItsSizeUnderTheKeyboard() {
  // Were the keyboard up all the same, the dialog would keep its keypad.
  auto* pad = visible<ui_kit::Numpad>(QStringLiteral("payment-numpad"));
  ASSERT_NE(pad, nullptr);
  const QSize keys = pad->size();
  // Sets the space taken by the keyboard directly, without showing one, so the walk's own check
  // that it is hidden still holds.
  container->read(virtualKeyboardInsetProvider.notifier()).set(300);
  settle();
  EXPECT_EQ(pad->size(), keys) << "the keypad keeps its size";
  // Back to no inset, so that the steps for cash and the paid panel run at the full height.
  container->read(virtualKeyboardInsetProvider.notifier()).set(0);
}

}  // namespace cashier::walk
