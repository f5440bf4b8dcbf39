/*
 * Prepares what each hall test starts from and takes it down again. Of four tables in two rooms,
 * t2 has the open order o2, while t3 is occupied with no order to be found for it. The routes are
 * in place before the container is made, so its first reads meet an answer. A test that replaces
 * the container does so before mounting and signs in again if it needs a user, since the user is
 * kept in the container.
 */
#include "cashier/features/floor_plan/tests/hall_screen_fixture.h"

#include <utility>

#include <QWidget>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/tests/order_engine_json.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "test_support/quiet_loop.h"

// The hall's world: its rooms, tables and open order on the server double,
// and the container with the signed-in cashier.
namespace cashier::floor_test {

// Both are defined here because the header only declares ProviderContainer and QWidget. The
// unique_ptr members need the full types to destroy them.
HallScreenTest::HallScreenTest() = default;
HallScreenTest::~HallScreenTest() = default;

void HallScreenTest::SetUp() {
  FloorPlanTest::SetUp();
  core::RestaurantTable busy = tableOf("t2", "r1", 2);
  busy.status = core::TableStatus::occupied;
  busy.currentOrderId = "o2";
  core::RestaurantTable orphan = tableOf("t3", "r1", 3);
  // The table says occupied and has three guests, but names no order, and the lookup below returns
  // none.
  orphan.status = core::TableStatus::occupied;
  orphan.currentGuests = 3;
  core::RestaurantTable free = tableOf("t1", "r1", 1);
  free.capacity = 4;
  tables = {free, busy, orphan, tableOf("t4", "r2", 4)};
  server.route("GET", api("/rooms"))
      .answer(roomsAnswer({roomOf("r1", "Asosiy zal", 1), roomOf("r2", "Ayvon", 2)}));
  server.route("GET", api("/tables")).answer(tablesAnswer(tables));
  server.route("GET", api("/reservations")).answer(reservationsAnswer({}));
  // The open order of a table, looked up by table; none for the others.
  server.route("GET", api("/orders")).handle([this](const PosRequest& request) {
    std::vector<core::Order> found;
    if (request.queryValue("tableId") == QStringLiteral("t2")) found.push_back(order("o2", "t2"));
    return ordersPageAnswer(found, static_cast<int>(found.size()));
  });
  server.route("GET", api("/orders/o2")).handle([this](const PosRequest&) {
    PosAnswer answer = orderAnswer(order("o2", "t2"), 4);
    // The delay is read when the request arrives, so a test can still set it after SetUp has run.
    answer.delay = orderDelay;
    return answer;
  });
  server.routePrefix("GET", api("/payments/order/")).answer(ordersListAnswer({}));
  container = std::make_unique<ProviderContainer>(baseOverrides(client));
  core::User cashier;
  cashier.id = "u1";
  cashier.name = "Dilnoza Karimova";
  cashier.role = core::UserRole::cashier;
  container->read(currentUserProvider.notifier()).setUser(cashier);
}

void HallScreenTest::TearDown() {
  // The hall's reads and the database's jobs end before the till they ran for.
  test_support::waitUntilQuiet();
  // The widgets go before the container they read from, and the base class takes its own things
  // down last.
  window.reset();
  container.reset();
  FloorPlanTest::TearDown();
}

core::Order HallScreenTest::order(const std::string& id, const std::string& tableId) {
  core::Order o = sampleOrder(id);
  o.tableId = tableId;
  o.guestCount = 2;
  return o;
}

// Writes to the container of the moment, so a call made before the container is replaced has no
// effect on the new one.
void HallScreenTest::signIn(core::UserRole role, std::vector<std::string> permissions) {
  core::User user;
  user.id = "u1";
  user.name = "Dilnoza Karimova";
  user.role = role;
  user.permissions = core::List<std::string>(std::move(permissions));
  container->read(currentUserProvider.notifier()).setUser(user);
}

}  // namespace cashier::floor_test
