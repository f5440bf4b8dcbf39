// A bill the server pushes for one table reaches that table's card in the
// hall's grid alone, over the double's WebSocket.
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "test_support/quiet_loop.h"

namespace cashier::floor_test {
namespace {

using namespace std::chrono_literals;

// A bill the server pushes for one table reaches that table's card alone:
// the others are not built again.
TEST_F(HallScreenTest, ABillPushedForOneTableRebuildsThatCellAlone) {
  auto ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  std::vector<Override> overrides = baseOverrides(client);
  // An override counts only if it is in the list when the container is built, because the list is
  // moved into it on the next line.
  overrides.push_back(wsClientProvider.overrideWithValue(ws));
  // This replaces the container SetUp made. The signed-in user lived in that one, so the sign-in
  // has to follow here, and both have to come before mounting.
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  signIn(core::UserRole::cashier);
  mount();
  ws->connect();
  timers->advance(0ms);
  // A frame from the till shows the socket is up. A bill pushed earlier could reach nobody, and
  // the wait for t4's sum would then time out.
  ASSERT_TRUE(server.waitForWsFrames(1));
  test_support::waitUntilQuiet();
  HallGrid* grid = screen->grid();
  const std::vector<std::string> ids{"t1", "t2", "t3", "t4"};
  std::map<std::string, int> before;
  // A QPointer turns null when its widget is destroyed, so a cell that was swapped for a new one
  // shows up below as a null entry.
  std::map<std::string, QPointer<QWidget>> cells;
  for (const std::string& id : ids) {
    ASSERT_NE(grid->cell(id), nullptr) << id;
    before[id] = grid->cell(id)->builds();
    cells[id] = grid->cell(id)->widget();
  }
  auto* t4 = qobject_cast<TableCard*>(card("t4"));
  ASSERT_NE(t4, nullptr);
  EXPECT_EQ(t4->part(u"table-card-sum")->text, QStringLiteral("—")) << "no bill yet";

  core::Order bill = order("o9", "t4");
  bill.total = 45000;
  pushWithOrder(server, "order.created", bill);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return t4->part(u"table-card-sum")->text != QStringLiteral("—");
  })) << "the bill's total on its table's card";
  // The wait above ends as soon as t4 shows a sum. This one lets any late rebuild of the other
  // cells happen before the counts are compared.
  test_support::waitUntilQuiet();
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    ASSERT_FALSE(cells[id].isNull()) << "the same cell, kept";
    // If t4 had been built twice before the push it must now stand at 3, while a t1 built twice
    // must still stand at 2.
    EXPECT_EQ(grid->cell(id)->builds(), before[id] + (id == "t4" ? 1 : 0));
  }
  ws->dispose();
}

}  // namespace
}  // namespace cashier::floor_test
