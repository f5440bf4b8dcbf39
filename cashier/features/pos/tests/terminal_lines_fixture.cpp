/*
 * Works the terminal as an employee would, in a desktop or a phone layout. A test sets the layout
 * and the rights, opens an order, shows the terminal, selects a line and then presses buttons by
 * object name; selecting and pressing need the terminal shown first. Clicks are followed by
 * settle(), so that the next lookup meets the screen they led to. The outcome is read back from
 * the engine's current order and from the requests the server double received.
 */
#include "cashier/features/pos/tests/terminal_lines_fixture.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"

#include <qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <QVariantAnimation>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/cart_panel_rows.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

// The approver's record as its JSON text.
std::string approverJson(const std::string& id, const std::vector<std::string>& permissions) {
  std::string list;
  // Quotes each right and puts a comma before all but the first: a and b give "a", "b", and no
  // rights leave an empty array. Nothing is escaped, so the id and the rights must hold no quotes.
  for (const std::string& p : permissions) list += (list.empty() ? "\"" : ", \"") + p + "\"";
  return R"({"id": ")" + id + R"(", "deviceId": "srv-1", "name": "Zarina", "role": "admin")" +
         R"(, "pin": "9034", "isActive": true, "permissions": [)" + list +
         R"(], "createdAt": "2025-03-01T08:00:00.000Z", "updatedAt": "2025-03-01T08:00:00.000Z"})";
}

}  // namespace

core::OrderItem weighedLine(std::string id, double kg, double perKg) {
  // The line's price is that of the whole weight: 0.35 kg at 40000 per kg makes 14000.
  core::OrderItem line = lineOf(std::move(id), perKg * kg);
  line.isWeighted = true;
  line.weight = kg;
  line.pricePerKg = perKg;
  return line;
}

core::OrderItem fired(core::OrderItem line, int64_t firedQuantity, std::string status) {
  // May be less than the quantity, for a line that grew after it was fired: 3 ordered with 2 fired
  // leaves one piece the kitchen has not got.
  line.firedQuantity = firedQuantity;
  line.itemStatus = std::move(status);
  return line;
}

const char* nameOf(Layout layout) {
  return layout == Layout::phone ? "phone" : "desktop";
}

void LineActionsTest::SetUp() {
  // Comes before the base SetUp, so that what is set up there already finds the cancelling of
  // kitchen items allowed.
  setSettings(R"({"allowKitchenItemCancel": true})");
  TerminalTest::SetUp();
}

void LineActionsTest::openOrder(std::vector<core::OrderItem> lines, core::OrderStatus status,
                                std::optional<int64_t> guests) {
  openOwnOrder(std::move(lines), status, guests);
}

CashierTerminal& LineActionsTest::showTerminal() {
  const bool phone = layout == Layout::phone;
  CashierTerminal& shown = show(inputsFor(staff("w1")));
  // The width decides the layout, 420 for the phone and 1280 for the desktop. The switch follows
  // the resize with a delay, hence the wait below.
  navigator->resize(phone ? 420 : 1280, phone ? 860 : 800);
  EXPECT_TRUE(
      test_support::waitUntil([&] { return shown.parts().layout.showsMobileLayout() == phone; }));
  settle();
  if (phone) {
    // The phone shows the cart on a page of its own, which has to be brought up before a line can
    // be tapped.
    QTest::mouseClick(shown.findChild<QAbstractButton*>(QStringLiteral("order-screen-tab-cart")),
                      Qt::LeftButton);
    // The pages move over their motion, stepped to its end.
    QVariantAnimation* motion = shown.parts().layout.mobileScreen()->pageController()->motion();
    // Jumping to the full duration ends the slide at once, with no real time spent waiting for it.
    motion->setCurrentTime(motion->duration());
    settle();
  }
  return shown;
}

void LineActionsTest::select(size_t index) {
  if (layout == Layout::desktop) {
    // Calls the handler a tapped row would call, so the desktop needs no search for the row.
    terminal->receiptColumn()->inputs().onLineTap(index);
    settle();
    return;
  }
  CartPanel* cart = terminal->parts().layout.cartPanel();
  // A line already selected gets no second tap.
  if (cart->inputs().selectedLine == index) return;
  // A dine-in cart splits its lines between two tabs, so the tab holding this line must be shown
  // before its row can be found.
  if (cart->inputs().orderType == core::OrderType::dineIn) {
    const bool takeaway = cart->inputs().lines[index].takeaway;
    QTest::mouseClick(
        cart->findChild<ui_kit::PosButton*>(takeaway ? QStringLiteral("cart-tab-takeaway")
                                                     : QStringLiteral("cart-tab-dine-in")),
        Qt::LeftButton);
    settle();
  }
  CartRowsView* rows = terminal->parts().layout.cartPanel()->lines();
  for (int row = 0; row < rows->rows()->rowCount(); ++row) {
    if (rows->rows()->at(row).id != "line:" + std::to_string(index)) continue;
    // Brought into view before its widget is asked for; a row without one ends in the failure at
    // the bottom.
    rows->scrollTo(rows->rows()->index(row, 0));
    QWidget* tile = rows->rowWidget(row);
    if (!tile) break;
    // The tile's top edge, clear of its controls.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 2));
    settle();
    return;
  }
  ADD_FAILURE() << "no row for line " << index;
}

CartLineActions* LineActionsTest::bar() {
  return terminal->findChild<CartLineActions*>();
}

std::vector<std::string> LineActionsTest::buttons() {
  std::vector<std::string> names;
  // findChildren goes by type and not by visibility, so a hidden button would be listed as well.
  for (auto* button : bar()->findChildren<QAbstractButton*>()) {
    if (button->objectName().startsWith(QStringLiteral("line-action-"))) {
      names.push_back(button->objectName().toStdString());
    }
  }
  return names;
}

void LineActionsTest::press(const char* name) {
  // A failed assertion leaves only this helper, and the calling test goes on with its next step.
  ASSERT_NE(bar(), nullptr) << "no bar for " << name;
  auto* button = bar()->findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
}

QWidget* LineActionsTest::dialog(const char* name) {
  // Null when no such dialog is open, which is how the tests tell that one was not asked for or
  // has closed.
  return navigator->findChild<QWidget*>(QString::fromLatin1(name));
}

void LineActionsTest::tap(QWidget* within, const QString& name) {
  ASSERT_NE(within, nullptr) << name.toStdString();
  auto* button = within->findChild<QAbstractButton*>(name);
  ASSERT_NE(button, nullptr) << name.toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
}

QString LineActionsTest::approvalMessage() {
  QWidget* modal = dialog("manager-approval-modal");
  return modal ? modal->findChild<QLabel*>(QStringLiteral("approval-message"))->text() : QString();
}

void LineActionsTest::approveAs(const std::string& id, std::vector<std::string> permissions) {
  // The answer is in place before the first digit, because the PIN is sent without a confirm
  // button: the keys alone must close the modal.
  server.route("POST", api("/employees/verify-pin"))
      .answer(PosAnswer::jsonText(200, R"({"user": )" + approverJson(id, permissions) + "}"));
  for (const QChar digit : QStringLiteral("9034")) {
    tap(dialog("manager-approval-modal"), QStringLiteral("numpad-key-") + digit);
  }
  test_support::waitUntil([&] { return !dialog("manager-approval-modal"); });
  settle();
}

void LineActionsTest::waitForEngine() {
  // Both are needed: the queue can be empty while its last request is still under way.
  test_support::waitUntil([&] { return engine()._queueIdle() && !current().inFlight; });
  settle();
}

std::optional<core::OrderItem> LineActionsTest::lineNow(const std::string& id) {
  // Needs an open order. Returns a copy, so a later change to the order does not reach a line
  // already read.
  for (const auto& line : current().order->items) {
    if (line.id == id) return line;
  }
  return std::nullopt;
}

std::vector<PosRequest> LineActionsTest::patches() {
  // Only PATCHes to the items of order "o1" are counted; other requests of the terminal do not
  // disturb the number.
  return sent("PATCH", "/orders/o1/items");
}

}  // namespace cashier
