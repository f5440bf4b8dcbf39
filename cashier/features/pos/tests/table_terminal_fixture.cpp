/*
 * Sets up a terminal for table "t1" and gives tests the steps to use it. The floor data and the
 * lock routes of order "o1" are prepared first; a test then lists its bills, opens the terminal as
 * a page of the navigator, waits for the bills to arrive and presses buttons by name.
 */
#include "cashier/features/pos/tests/table_terminal_fixture.h"

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "ui_kit/pos_button.h"

namespace cashier {

core::Order billOf(std::string id, std::optional<std::string> label,
                   std::vector<core::OrderItem> lines, std::optional<std::string> waiterId) {
  core::Order order = sampleOrder(id, core::OrderStatus::confirmed);
  order.tableId = "t1";
  order.label = std::move(label);
  order.waiterId = std::move(waiterId);
  order.items = std::move(lines);
  return order;
}

void TableTerminalTest::SetUp() {
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 4;
  table.roomId = "r1";
  tables = std::vector{table};
  core::Room room;
  room.id = "r1";
  room.name = "Zal";
  rooms = std::vector{room};
  // The table, the room and the floor plan are in place before the base set-up runs, and the
  // routes come after it.
  floorPlan = fakeFloorPlan;
  TerminalTest::SetUp();
  server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
}

void TableTerminalTest::listBills(const std::vector<core::Order>& bills) {
  server.route("GET", api("/orders")).answer(ordersListAnswer(bills));
}

CashierTerminal& TableTerminalTest::showAtTable(int width, std::function<void(PosSettings&)> change,
                                                CashierTerminal::Inputs inputs, int height) {
  // Fills in only what the caller left out, and must come before `inputs` is moved into the
  // terminal. With `atTable` false the table stays unset.
  if (inputs.user.id.empty()) inputs.user = staff("w1", userPermissions);
  if (atTable && !inputs.tableId) inputs.tableId = "t1";
  if (atTable && !inputs.tableNumber) inputs.tableNumber = 4;
  if (!inputs.onBack) inputs.onBack = [this] { ++backs; };
  navigator->resize(width, height);
  scope = makeConsumerWidget<PosSettingsScope>(*container);
  terminal = makeConsumerWidget<CashierTerminal>(*container, std::move(inputs));
  scope->setChild(terminal);
  (void)navigator->push(pageRoute(scope, QStringLiteral("terminal")));
  navigator->show();
  EXPECT_TRUE(waitForExposed(navigator.get()));
  settle();
  updateSettings(terminal, [change](const PosSettings& stored) {
    PosSettings next = stored;
    // Set before `change` runs, so a test that needs another scale can still put its own.
    next.globalScale = 0.9999;
    if (change) change(next);
    return next;
  });
  settle();
  return *terminal;
}

void TableTerminalTest::waitForBills(size_t count) {
  ASSERT_TRUE(test_support::waitUntil([&] {
    // A timeout reports the number of bills listed at that moment.
    return container->read(tableBillsProvider("t1")).size() == count;
  })) << container->read(tableBillsProvider("t1")).size();
  settle();
}

void TableTerminalTest::press(QWidget* within, const QString& button) {
  auto* found = within ? within->findChild<ui_kit::PosButton*>(button) : nullptr;
  ASSERT_NE(found, nullptr) << button.toStdString();
  // A button without a handler counts as off. The handler is called directly, with no mouse event,
  // so a covered button would still respond.
  ASSERT_TRUE(found->options().onPressed) << button.toStdString() << " is off";
  found->options().onPressed();
  settle();
}

}  // namespace cashier
