/*
 * Puts a terminal over a stored menu of six dishes in three sections and acts on it as a cashier
 * would. The setup fills the database, swaps in the recording floor plan, rebuilds, and then
 * teaches the server to answer a new order. A test opens a table first, since the grid and the
 * taps reach through the terminal shown; the taps and keys are real Qt events, and their effect is
 * read back from the current order.
 */
#include "cashier/features/pos/tests/terminal_menu_fixture.h"

#include <qtestmouse.h>
#include <QApplication>
#include <QKeyEvent>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/tests/menu_store.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/wait_until.h"

namespace cashier::terminal_menu {
namespace {

core::Category section(const std::string& id, const std::string& name) {
  core::Category c;
  c.id = id;
  c.name = name;
  return c;
}

}  // namespace

// The barcode is built from the id without its first letter, so "p1" gets "4780000001". The id
// must not be empty, or substr(1) throws.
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

TerminalMenuTest::TerminalMenuTest()
    : fakeFloorPlan(std::make_shared<test_support::FakeFloorPlanRepository>()) {}
TerminalMenuTest::~TerminalMenuTest() = default;

// The base setup runs first because the steps after it use the database, and the menu and the
// floor plan are in place before rebuild().
void TerminalMenuTest::SetUp() {
  TerminalTest::SetUp();
  finish(storeCategories(*db, {section("c1", "Issiq taomlar"), section("c2", "Salatlar"),
                               section("c3", "Ichimliklar")}));
  finish(storeProducts(*db,
                       {dish("p1", "Osh", "c1", 45000), dish("p2", "Lag'mon", "c1", 38000),
                        dish("p3", "Manti", "c1", 32000), dish("p4", "Achichuk", "c2", 15000),
                        dish("p5", "Choy", "c3", 5000), dish("p6", "Coca-Cola 0.5", "c3", 12000)}));
  floorPlan = fakeFloorPlan;
  rebuild();
  server.route("POST", api("/orders")).handle([](const PosRequest& request) {
    core::Order created = sampleOrder("o9", core::OrderStatus::draft);
    created.tableId = textIn(request, "tableId");
    created.waiterId = "w1";
    // The answer is an order without lines and with a zero total, whatever sampleOrder put in and
    // whatever the request carried besides its table.
    created.items = {};
    created.total = 0;
    return orderAnswer(created, 1);
  });
}

CashierTerminal& TerminalMenuTest::showTable(int width, int height, int table) {
  auto inputs = inputsFor(employeeWith("w1", core::UserRole::waiter, "Aziz"));
  inputs.tableId = "t" + std::to_string(table);
  inputs.tableNumber = table;
  inputs.guests = 2;
  CashierTerminal& shown = show(inputs, width, height);
  // Six rows are the six dishes stored in SetUp. The check does not abort, so the terminal is
  // returned even after a timeout.
  EXPECT_TRUE(test_support::waitUntil([&] { return grid()->model()->rowCount() == 6; }));
  return shown;
}

ProductGrid* TerminalMenuTest::grid() const {
  return terminal->menuArea()->productGrid();
}

// The click goes to the viewport at the centre of the card's rectangle. A product without a card
// fails the test but does not stop it.
void TerminalMenuTest::tapCard(const std::string& productId) {
  for (int row = 0; row < grid()->model()->rowCount(); ++row) {
    if (grid()->productAt(row).id != productId) continue;
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cardRect(row).center());
    return;
  }
  ADD_FAILURE() << "no card of " << productId;
}

// There is one id per order line, in line order, so a product on two lines appears twice; without
// an order the list is empty.
std::vector<std::string> TerminalMenuTest::orderedProducts() {
  std::vector<std::string> ids;
  if (current().order) {
    for (const auto& line : current().order->items) ids.push_back(line.productId);
  }
  return ids;
}

// Return follows the text after the same gap: from a clock of 10000, "478" at 8 ms is stamped
// 10008, 10016 and 10024, and Return 10032.
void TerminalMenuTest::typeKeys(const QString& text, uint64_t gapMs) {
  for (const QChar ch : text) key(Qt::Key_unknown, QString(ch), gapMs);
  key(Qt::Key_Return, QStringLiteral("\r"), gapMs);
}

// The gap exists in the event's timestamp alone and no real time is waited. The clock carries on
// between calls, so slow and fast typing can be mixed in one test.
void TerminalMenuTest::key(int code, const QString& text, uint64_t gapMs) {
  keyClockMs += gapMs;
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  press.setTimestamp(keyClockMs);
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : terminal;
  QApplication::sendEvent(target, &press);
}

}  // namespace cashier::terminal_menu
