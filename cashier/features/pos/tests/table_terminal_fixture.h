#pragma once

// The terminal opened for table "t1" (number 4, room "Zal"), whose bills the
// server double lists as the open orders, in a settings holder so that a
// test can change the local settings; the floor plan records its changes.

#include <QAbstractButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/fake_floor_plan_repository.h"

namespace cashier {

core::Order billOf(std::string id, std::optional<std::string> label,
                   std::vector<core::OrderItem> lines = {},
                   std::optional<std::string> waiterId = "w1");

class TableTerminalTest : public TerminalTest {
 protected:
  void SetUp() override;

  // The open orders the till reads at first, newest first.
  void listBills(const std::vector<core::Order>& bills);

  // The terminal for "t1" in a settings holder; `change` edits the stored
  // settings, whose scale stays off the window's own fit.
  CashierTerminal& showAtTable(int width = 1280, std::function<void(PosSettings&)> change = {},
                               CashierTerminal::Inputs inputs = {}, int height = 800);

  // Waits until the table lists `count` bills.
  void waitForBills(size_t count);

  template <typename W = QAbstractButton>
  W* cell(const QString& name) {
    return terminal ? terminal->findChild<W*>(name) : nullptr;
  }

  // The open dialog or sheet whose object name is `name`.
  QWidget* shown(const QString& name) { return navigator->findChild<QWidget*>(name); }
  void press(QWidget* within, const QString& button);

  std::shared_ptr<test_support::FakeFloorPlanRepository> fakeFloorPlan =
      std::make_shared<test_support::FakeFloorPlanRepository>();
  PosSettingsScope* scope = nullptr;
  /// Whether the terminal is opened for "t1".
  bool atTable = true;
};

}  // namespace cashier
