// What the screens that read the table list show once the floor plan's real
// providers have loaded it from the server double.
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <QWidget>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/presentation/modals/move_table_modal.h"
#include "cashier/features/pos/providers/dashboard_counts_provider.h"
#include "test_support/screenshot.h"

namespace cashier::floor_test {
namespace {

class FloorPlanReadersTest : public FloorPlanTest {
 protected:
  // The base fixture is set up first because the routes below need its server double and the
  // container needs its client.
  void SetUp() override {
    FloorPlanTest::SetUp();
    // Only t2 is marked occupied, which leaves t1, t3 and t4 free. That is where the 3 in the
    // dashboard test comes from.
    core::RestaurantTable taken = tableOf("t2", "r1", 2);
    taken.status = core::TableStatus::occupied;
    server.route("GET", api("/rooms"))
        .answer(roomsAnswer({roomOf("r1", "Asosiy zal", 1), roomOf("r2", "Terrasa", 2)}));
    server.route("GET", api("/tables"))
        .answer(tablesAnswer(
            {tableOf("t1", "r1", 1), taken, tableOf("t3", "r2", 3), tableOf("t4", "r2", 4)}));
    server.route("GET", api("/reservations")).answer(reservationsAnswer({}));
    // The routes are in place before the container exists, so even the first request a provider
    // makes meets a prepared answer.
    container = std::make_unique<ProviderContainer>(baseOverrides(client));
  }

  void TearDown() override {
    // The container was built over the fixture's client, so it is dropped before the base class
    // tears its own parts down.
    container.reset();
    FloorPlanTest::TearDown();
  }

  std::unique_ptr<ProviderContainer> container;
};

TEST_F(FloorPlanReadersTest, TheMoveTableModalListsTheServersTablesOnceTheyLoad) {
  std::unique_ptr<QWidget> modal(makeConsumerWidget<MoveTableModal>(
      *container, std::optional<std::string>("t1"), [](const core::RestaurantTable&) {}));
  modal->resize(720, 640);
  modal->show();
  // Waiting for both a table of r2 and the room itself covers two separate server answers. The
  // checks below, two of which look for absent widgets, would prove nothing while the modal was
  // still loading.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return modal->findChild<QWidget*>(QStringLiteral("move-table-card-t4")) != nullptr &&
           modal->findChild<QWidget*>(QStringLiteral("move-table-room-r2")) != nullptr;
  }));
  EXPECT_EQ(modal->findChild<QWidget*>(QStringLiteral("move-table-loading")), nullptr);
  EXPECT_EQ(modal->findChild<QWidget*>(QStringLiteral("move-table-card-t1")), nullptr)
      << "the order's own table is left out";
  EXPECT_NE(modal->findChild<QWidget*>(QStringLiteral("move-table-card-t2")), nullptr);
  test_support::saveScreenshot(*modal, "floor_move_table");
}

TEST_F(FloorPlanReadersTest, TheDashboardCountsTheServersFreeTablesOnceTheyLoad) {
  // The subscription is held to the end of the test, so the provider keeps a listener while the
  // polls below read it.
  auto watching = container->listen(dashboardCountsProvider, [](const auto&) {});
  // An unloaded count is an empty optional, which does not equal 3, so the wait goes on until the
  // tables are counted. On a timeout the message prints -1 for a count that never came.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return container->read(dashboardCountsProvider).freeTables == 3;
  })) << container->read(dashboardCountsProvider).freeTables.value_or(-1);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return container->read(dashboardCountsProvider).reservationsToday == 0;
  })) << "today's reservations from the server's list of the day";
}

}  // namespace
}  // namespace cashier::floor_test
