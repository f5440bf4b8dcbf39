/*
 * Sets up the main road till and its taps: the base fixture comes first, then the stored records,
 * the rebuilt till with its shift, and last the server's routes, which keep their state in the
 * fixture's own members.
 */
#include "cashier/features/pos/tests/terminal_main_road_fixture.h"

#include "cashier/features/pos/tests/terminal_main_road_parts.h"

#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_clicks.h"

namespace cashier {

TerminalMainRoadTest::TerminalMainRoadTest() : printer(recordingPrinter()) {}

TerminalMainRoadTest::~TerminalMainRoadTest() = default;

void TerminalMainRoadTest::SetUp() {
  TableTerminalTest::SetUp();
  // The records have to be in the database before the till is rebuilt over it; the base SetUp()
  // made the database, rooms and tables used here.
  finish(storeMainRoadRecords(*db, *rooms, tables->front(),
                              employeeWith("w1", core::UserRole::cashier, "Aziza")));
  employees = {employeeWith("w1", core::UserRole::cashier, "Aziza")};
  userPermissions = {};
  rebuild();
  setCurrentShift(*container, openShift());
  // The shift as the server counts it after the sale.
  core::Shift counted = openShift();
  counted.shiftNumber = "S-7";
  serveMainRoad(server, api(""), onServer, created, version, counted);
}

std::vector<Override> TerminalMainRoadTest::moreOverrides() {
  return {printerOverride(printer)};
}

// Finds the card by product id, so the order of the grid doesn't matter; an unknown id fails the
// test.
void TerminalMainRoadTest::tapCard(const std::string& productId) {
  ProductGrid* grid = terminal->menuArea()->productGrid();
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    if (grid->productAt(row).id != productId) continue;
    clickAt(grid->viewport(), grid->cardRect(row).center());
    settle();
    return;
  }
  ADD_FAILURE() << "no card of " << productId;
}

void TerminalMainRoadTest::click(QWidget* button) {
  ASSERT_NE(button, nullptr);
  clickAt(button, button->rect().center());
  settle();
}

void TerminalMainRoadTest::tap(const QString& name) {
  // A failed wait ends this method only, not the calling test.
  ASSERT_TRUE(test_support::waitUntil([&] { return visible(name) != nullptr; }))
      << name.toStdString();
  click(visible(name));
}

}  // namespace cashier
