#pragma once

// The terminal opened for table "t1" (number 4, room "Zal"), whose bills the
// server double lists as the open orders, in a settings holder so that a
// test can change the local settings; the floor plan records its changes.

#include <QAbstractButton>
#include <memory>
#include <string>
#include <vector>

#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/fake_floor_plan_repository.h"

namespace cashier {

inline core::Order billOf(std::string id, std::optional<std::string> label,
                          std::vector<core::OrderItem> lines = {},
                          std::optional<std::string> waiterId = "w1") {
  core::Order order = sampleOrder(id, core::OrderStatus::confirmed);
  order.tableId = "t1";
  order.label = std::move(label);
  order.waiterId = std::move(waiterId);
  order.items = std::move(lines);
  return order;
}

class TableTerminalTest : public TerminalTest {
 protected:
  void SetUp() override {
    core::RestaurantTable table;
    table.id = "t1";
    table.number = 4;
    table.roomId = "r1";
    tables = std::vector{table};
    core::Room room;
    room.id = "r1";
    room.name = "Zal";
    rooms = std::vector{room};
    floorPlan = fakeFloorPlan;
    TerminalTest::SetUp();
    server.route("DELETE", api("/orders/o1/lock")).answer(PosAnswer::bytes(204, {}));
    server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  }

  // The open orders the till reads at first, newest first.
  void listBills(const std::vector<core::Order>& bills) {
    Json items = Json::array();
    for (const auto& bill : bills) items.push_back(bill.toJson());
    server.route("GET", api("/orders")).answer(PosAnswer::json(200, {{"items", items}}));
  }

  // The terminal for "t1" in a settings holder; `change` edits the stored
  // settings, whose scale stays off the window's own fit.
  CashierTerminal& showAtTable(int width = 1280, std::function<void(PosSettings&)> change = {},
                               CashierTerminal::Inputs inputs = {}, int height = 800) {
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
    EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
    settle();
    updateSettings(terminal, [change](const PosSettings& stored) {
      PosSettings next = stored;
      next.globalScale = 0.9999;
      if (change) change(next);
      return next;
    });
    settle();
    return *terminal;
  }

  // Waits until the table lists `count` bills.
  void waitForBills(size_t count) {
    ASSERT_TRUE(test_support::waitUntil([&] {
      return container->read(tableBillsProvider("t1")).size() == count;
    })) << container->read(tableBillsProvider("t1")).size();
    settle();
  }

  template <typename W = QAbstractButton>
  W* cell(const QString& name) {
    return terminal ? terminal->findChild<W*>(name) : nullptr;
  }

  // The open dialog or sheet whose object name is `name`.
  QWidget* shown(const QString& name) { return navigator->findChild<QWidget*>(name); }
  void press(QWidget* within, const QString& button) {
    auto* found = within ? within->findChild<ui_kit::PosButton*>(button) : nullptr;
    ASSERT_NE(found, nullptr) << button.toStdString();
    ASSERT_TRUE(found->options().onPressed) << button.toStdString() << " is off";
    found->options().onPressed();
    settle();
  }

  std::shared_ptr<test_support::FakeFloorPlanRepository> fakeFloorPlan =
      std::make_shared<test_support::FakeFloorPlanRepository>();
  PosSettingsScope* scope = nullptr;
  /// Whether the terminal is opened for "t1".
  bool atTable = true;
};

}  // namespace cashier
