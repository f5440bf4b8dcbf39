#pragma once

// Steps that the terminal's action tests take on the engine, the container
// and the database, made once here so that each test file does not
// instantiate the notifiers', the providers' and the database's templates
// for a line or two.

#include <functional>
#include <memory>
#include <vector>

namespace core {
struct Product;
struct RestaurantTable;
struct Room;
struct Shift;
struct User;
}  // namespace core

namespace local_db {
class AppDatabase;
}  // namespace local_db

namespace cashier {

class CurrentOrderNotifier;
struct CurrentOrderState;
class Override;
class PrintService;
class ProviderContainer;

/// Puts `state` in the engine, as a reload would, with no request.
void setEngineState(CurrentOrderNotifier& engine, CurrentOrderState state);

/// The print service of the container as what `service` gives.
Override printServiceAs(std::function<std::shared_ptr<PrintService>()> service);

/// The open shift "s1" of waiter w1 at the server "srv".
core::Shift openShift();

/// Whether orders may be force-closed.
void setForceCloseOrders(ProviderContainer& container, bool on);
/// `shift` as the till's open shift.
void setCurrentShift(ProviderContainer& container, core::Shift shift);
/// Asks the branch's tax integration flag again.
void invalidateTaxIntegration(ProviderContainer& container);

/// Stores the floor's rooms, a table, an employee or the menu's products.
void storeRooms(local_db::AppDatabase& db, std::vector<core::Room> rooms);
void storeTable(local_db::AppDatabase& db, core::RestaurantTable table);
void storeUser(local_db::AppDatabase& db, const core::User& user);
void storeProducts(local_db::AppDatabase& db, std::vector<core::Product> products);

}  // namespace cashier
