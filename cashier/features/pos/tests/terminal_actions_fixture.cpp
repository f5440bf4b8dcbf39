/*
 * Puts state straight into the engine, the providers and the local database, so that a test can
 * start from it without going through the screens or the server. The setters replace a notifier's
 * state as a whole. The store functions wait for the database through get(), so the rows are there
 * once they return.
 */
#include "cashier/features/pos/tests/terminal_actions_fixture.h"

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "local_db/dao/products_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

// The user "w1" is also the default waiter of the table fixture's bills, and the start time is
// fixed so that results do not depend on the day.
core::Shift openShift() {
  core::Shift shift;
  shift.id = "s1";
  shift.deviceId = "srv";
  shift.userId = "w1";
  shift.status = core::ShiftStatus::open;
  shift.startTime = core::DateTime::utc(2025, 3, 5, 7, 0, 0);
  return shift;
}

void setEngineState(CurrentOrderNotifier& engine, CurrentOrderState state) {
  engine.setState(std::move(state));
}

// `service` is called when the provider is built and not when the override is made, so a test can
// set the print service later. It is moved into the lambda, which outlives this call.
Override printServiceAs(std::function<std::shared_ptr<PrintService>()> service) {
  return printServiceProvider.overrideWith(
      [service = std::move(service)](Ref&) -> std::shared_ptr<PrintService> { return service(); });
}

void setForceCloseOrders(ProviderContainer& container, bool on) {
  container.read(forceCloseOrdersProvider.notifier()).setState(on);
}

void setCurrentShift(ProviderContainer& container, core::Shift shift) {
  container.read(currentShiftProvider.notifier()).setState(std::move(shift));
}

void invalidateTaxIntegration(ProviderContainer& container) {
  container.invalidate(taxIntegrationEnabledProvider);
}

void storeRooms(local_db::AppDatabase& db, std::vector<core::Room> rooms) {
  db.roomsDao().replaceAll(std::move(rooms)).get();
}

void storeTable(local_db::AppDatabase& db, core::RestaurantTable table) {
  db.restaurantTablesDao().upsert(std::move(table)).get();
}

void storeUser(local_db::AppDatabase& db, const core::User& user) {
  // The lambda holds `user` by reference, so get() must stay: without the wait the work could run
  // after the caller's object is gone.
  db.run([&user](local_db::Session& session) { local_db::UsersDao::upsert(session, user); }).get();
}

void storeProducts(local_db::AppDatabase& db, std::vector<core::Product> products) {
  db.productsDao().replaceAll(core::List<core::Product>(std::move(products))).get();
}

}  // namespace cashier
