#pragma once

// The terminal's menu side over the real menu cache on the database file: six
// dishes in three sections, a recording floor plan, the server making the
// table's order, and the taps and keys a cashier gives. The bodies live in
// terminal_menu_fixture.cpp.

// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/category.h"
#include "core/models/product.h"

#include "cashier/features/pos/tests/terminal_fixture.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_support {
class FakeFloorPlanRepository;
}

namespace cashier {

class ProductGrid;

namespace terminal_menu {

core::Product dish(const std::string& id, const std::string& name, const std::string& category,
                   double price);

class TerminalMenuTest : public TerminalTest {
 protected:
  TerminalMenuTest();
  ~TerminalMenuTest() override;

  void SetUp() override;

  // The terminal of a table with two guests, its menu loaded.
  CashierTerminal& showTable(int width = 1280, int height = 800, int table = 1);

  ProductGrid* grid() const;

  void tapCard(const std::string& productId);

  std::vector<std::string> orderedProducts();

  // Sends keys to whatever has the focus, `gapMs` apart on their own clock.
  void typeKeys(const QString& text, uint64_t gapMs = 8);
  void key(int code, const QString& text, uint64_t gapMs);

  std::shared_ptr<test_support::FakeFloorPlanRepository> fakeFloorPlan;
  uint64_t keyClockMs = 10000;
};

}  // namespace terminal_menu
}  // namespace cashier
