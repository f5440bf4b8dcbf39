#pragma once

// The terminal's actions on the whole order: its dialogs found, tapped and
// typed into on the navigator, over two rooms of tables and a recording
// floor plan.

#include <memory>
#include <vector>

#include "cashier/features/pos/tests/terminal_fixture.h"
#include "test_support/fake_floor_plan_repository.h"

namespace cashier {

class OrderActionsTest : public TerminalTest {
 protected:
  // `lines` as order "o1" of waiter "w1".
  static core::Order orderOf(std::vector<core::OrderItem> lines,
                             core::OrderType type = core::OrderType::dineIn,
                             core::OrderStatus status = core::OrderStatus::confirmed);

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return navigator->findChild<W*>(key);
  }
  bool waitFor(const QString& key);
  bool waitGone(const QString& key);
  void tap(const QString& key);
  void typeInto(const QString& key, const QString& text);
  // Tables 7 (in a room of 10 %) and 3 (in a room without a fee), the
  // branch at 5 %, the floor plan a recording fake.
  void floorWithTwoRooms();
  // The open orders the table relinking reads, on the server and stored.
  void openBills(const std::vector<core::Order>& bills);

  std::shared_ptr<test_support::FakeFloorPlanRepository> fake =
      std::make_shared<test_support::FakeFloorPlanRepository>();
};

}  // namespace cashier
