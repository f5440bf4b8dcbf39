/*
 * Finds the terminal's dialogs by object name under the navigator and works them with simulated
 * clicks and typing. Tapping and typing first wait for the widget to appear and settle afterwards,
 * so a test can chain them without waits of its own. The remaining helpers prepare the data: an
 * order with given lines, a floor of two rooms, and open bills known to both the server and the
 * local store.
 */
#include "cashier/features/pos/tests/terminal_order_actions_fixture.h"

#include <qtestkeyboard.h>
#include <qtestmouse.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "cashier/features/pos/providers/active_orders_provider.h"
#include "local_db/dao/orders_dao.h"
#include "test_support/wait_until.h"

namespace cashier {

// Type, waiter and lines are replaced; the total stays as sampleOrder made it and is not
// recomputed from the lines.
core::Order OrderActionsTest::orderOf(std::vector<core::OrderItem> lines, core::OrderType type,
                                      core::OrderStatus status) {
  core::Order order = sampleOrder("o1", status);
  order.orderType = type;
  order.waiterId = "w1";
  order.items = core::List<core::OrderItem>(std::move(lines));
  return order;
}

bool OrderActionsTest::waitFor(const QString& key) {
  return test_support::waitUntil([&] { return find(key) != nullptr; });
}

// The search is by existence, not visibility: a dialog that is merely hidden still counts as there
// until it leaves the navigator's tree.
bool OrderActionsTest::waitGone(const QString& key) {
  return test_support::waitUntil([&] { return find(key) == nullptr; });
}

// A failed assertion leaves this helper but not the test that called it, which goes on with its
// next line.
void OrderActionsTest::tap(const QString& key) {
  ASSERT_TRUE(waitFor(key)) << key.toStdString();
  auto* button = find<QAbstractButton>(key);
  ASSERT_NE(button, nullptr) << key.toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  settle();
}

// The old text is selected first, so the typed text replaces it instead of being added to it.
void OrderActionsTest::typeInto(const QString& key, const QString& text) {
  ASSERT_TRUE(waitFor(key)) << key.toStdString();
  if (auto* line = find<QLineEdit>(key)) {
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
  } else {
    auto* field = find<QPlainTextEdit>(key);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  settle();
}

void OrderActionsTest::floorWithTwoRooms() {
  core::Room hall;
  hall.id = "r1";
  hall.name = "Hall";
  hall.serviceFeePercent = 10;
  core::Room patio;
  patio.id = "r2";
  patio.name = "Patio";
  core::RestaurantTable seven;
  seven.id = "t7";
  seven.number = 7;
  seven.roomId = "r1";
  seven.capacity = 4;
  core::RestaurantTable three;
  three.id = "t3";
  three.number = 3;
  three.roomId = "r2";
  three.capacity = 2;
  three.status = core::TableStatus::occupied;
  rooms = std::vector{hall, patio};
  tables = std::vector{seven, three};
  setSettings(R"({"serviceChargeEnabled": true, "serviceChargeRate": 5})");
  floorPlan = fake;
  rebuild();
}

// The wait compares the number of active orders with the number of bills, not their contents.
void OrderActionsTest::openBills(const std::vector<core::Order>& bills) {
  server.route("GET", api("/orders")).answer(ordersListAnswer(bills));
  orders().upsertAll(bills).get();
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto active = container->read(activeOrdersProvider);
    return active.hasValue() && active.value()->size() == bills.size();
  }));
}

}  // namespace cashier
