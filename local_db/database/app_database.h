#pragma once

#include <memory>
#include <vector>

#include "core/utils/clock.h"
#include "local_db/database/migration_strategy.h"
#include "local_db/database/query_layer.h"
#include "local_db/tables/app_schema.h"
#include "local_db/tables/delivery_tables.h"
#include "local_db/tables/kitchen_tables.h"
#include "local_db/tables/money_tables.h"
#include "local_db/tables/order_side_tables.h"

namespace local_db {

class DatabaseConnection;

class CategoriesTable;
class CombosTable;
class CustomersTable;
class OrdersTable;
class ProductsTable;
class ReservationsTable;
class RestaurantTablesTable;
class RoomsTable;
class UsersTable;

class CategoriesDao;
class CombosDao;
class CustomersDao;
class OrdersDao;
class ProductsDao;
class ReservationsDao;
class RestaurantTablesDao;
class RoomsDao;
class UsersDao;

/// The till's one local database: the query layer over its connection, the 39
/// tables of schema version 39 and the opening sequence that creates or
/// upgrades the file.
///
/// Nothing touches the file until the first call. That call opens it and runs,
/// on the worker and before any other call:
/// 1. the pragmas (busy time-out 5000 ms, write-ahead log, synchronous NORMAL,
///    foreign keys), outside any transaction since the journal mode cannot
///    change inside one;
/// 2. reading the user version;
/// 3. in one transaction: `onCreate` for version 0, `onUpgrade` for any other
///    version than 39, then `beforeOpen`, then storing 39 when it differed.
/// A failure anywhere leaves the database failed: every call then fails with
/// that first error and nothing is retried; a new connection starts over from
/// the version still stored in the file.
///
/// The clock gives "now" to the data access objects that stamp times (the
/// orders cache); it must outlive the database.
class AppDatabase : public QueryLayer {
 public:
  explicit AppDatabase(std::unique_ptr<DatabaseConnection> connection,
                       MigrationStrategy migration = standardMigration(),
                       const core::Clock& clock = core::SystemClock::instance());
  ~AppDatabase() override;

  /// Creation of all tables and indexes; the upgrade steps from versions 1 to
  /// 38 (`upgradeSchema`), none above 39; idx_outbox_entity on every opening.
  static MigrationStrategy standardMigration();

  [[nodiscard]] int schemaVersion() const { return kSchemaVersion; }
  [[nodiscard]] const MigrationStrategy& migration() const { return m_migration; }
  [[nodiscard]] const core::Clock& clock() const { return m_clock; }
  [[nodiscard]] const std::vector<const TableDef*>& allSchemaEntities() const {
    return local_db::allSchemaEntities();
  }

  // One accessor per table, in declaration order. Those of the tables with a
  // row class are templates, so that this header needs none of their
  // definitions: the caller includes the header of the table it uses.
  template <class Table = ProductsTable>
  [[nodiscard]] const Table& products() const {
    return Table::instance();
  }
  template <class Table = CombosTable>
  [[nodiscard]] const Table& combos() const {
    return Table::instance();
  }
  template <class Table = CategoriesTable>
  [[nodiscard]] const Table& categories() const {
    return Table::instance();
  }
  template <class Table = OrdersTable>
  [[nodiscard]] const Table& orders() const {
    return Table::instance();
  }
  template <class Table = UsersTable>
  [[nodiscard]] const Table& users() const {
    return Table::instance();
  }
  template <class Table = RestaurantTablesTable>
  [[nodiscard]] const Table& restaurantTables() const {
    return Table::instance();
  }
  [[nodiscard]] const TableDef& shifts() const { return shiftsTable(); }
  [[nodiscard]] const TableDef& payments() const { return paymentsTable(); }
  template <class Table = ReservationsTable>
  [[nodiscard]] const Table& reservations() const {
    return Table::instance();
  }
  [[nodiscard]] const TableDef& discounts() const { return discountsTable(); }
  [[nodiscard]] const TableDef& marketingSlides() const { return marketingSlidesTable(); }
  [[nodiscard]] const TableDef& deliveryOrders() const { return deliveryOrdersTable(); }
  [[nodiscard]] const TableDef& outboxEntries() const { return outboxEntriesTable(); }
  template <class Table = RoomsTable>
  [[nodiscard]] const Table& rooms() const {
    return Table::instance();
  }
  [[nodiscard]] const TableDef& stations() const { return stationsTable(); }
  template <class Table = CustomersTable>
  [[nodiscard]] const Table& customers() const {
    return Table::instance();
  }
  [[nodiscard]] const TableDef& idempotencyKeys() const { return idempotencyKeysTable(); }
  [[nodiscard]] const TableDef& orderStatusEvents() const { return orderStatusEventsTable(); }
  [[nodiscard]] const TableDef& orderLocks() const { return orderLocksTable(); }
  [[nodiscard]] const TableDef& productPrinterGroups() const { return productPrinterGroupsTable(); }
  [[nodiscard]] const TableDef& printerGroups() const { return printerGroupsTable(); }
  [[nodiscard]] const TableDef& kitchenCancellations() const { return kitchenCancellationsTable(); }
  [[nodiscard]] const TableDef& orderReturns() const { return orderReturnsTable(); }
  [[nodiscard]] const TableDef& fiscalOutboxEntries() const { return fiscalOutboxEntriesTable(); }
  [[nodiscard]] const TableDef& kdsGroups() const { return kdsGroupsTable(); }
  [[nodiscard]] const TableDef& productKdsGroups() const { return productKdsGroupsTable(); }
  [[nodiscard]] const TableDef& kdsStopAcks() const { return kdsStopAcksTable(); }
  [[nodiscard]] const TableDef& reconciliationState() const { return reconciliationStateTable(); }
  [[nodiscard]] const TableDef& sessionAdoptions() const { return sessionAdoptionsTable(); }
  [[nodiscard]] const TableDef& orderNumberSequences() const { return orderNumberSequencesTable(); }
  [[nodiscard]] const TableDef& markings() const { return markingsTable(); }
  [[nodiscard]] const TableDef& debtTransactions() const { return debtTransactionsTable(); }
  [[nodiscard]] const TableDef& cashMovements() const { return cashMovementsTable(); }
  [[nodiscard]] const TableDef& cashMovementTypes() const { return cashMovementTypesTable(); }
  [[nodiscard]] const TableDef& paymentMethodOptions() const { return paymentMethodOptionsTable(); }
  [[nodiscard]] const TableDef& recipes() const { return recipesTable(); }
  [[nodiscard]] const TableDef& recipeItems() const { return recipeItemsTable(); }
  [[nodiscard]] const TableDef& ingredients() const { return ingredientsTable(); }
  [[nodiscard]] const TableDef& aggregatorOrders() const { return aggregatorOrdersTable(); }

  // The data access objects, each made on first use. Call these from one
  // thread (the UI loop); the objects themselves only post to the worker.
  ProductsDao& productsDao();
  CombosDao& combosDao();
  CategoriesDao& categoriesDao();
  OrdersDao& ordersDao();
  UsersDao& usersDao();
  RestaurantTablesDao& restaurantTablesDao();
  ReservationsDao& reservationsDao();
  RoomsDao& roomsDao();
  CustomersDao& customersDao();

 private:
  MigrationStrategy m_migration;
  const core::Clock& m_clock;
  std::unique_ptr<ProductsDao> m_productsDao;
  std::unique_ptr<CombosDao> m_combosDao;
  std::unique_ptr<CategoriesDao> m_categoriesDao;
  std::unique_ptr<OrdersDao> m_ordersDao;
  std::unique_ptr<UsersDao> m_usersDao;
  std::unique_ptr<RestaurantTablesDao> m_restaurantTablesDao;
  std::unique_ptr<ReservationsDao> m_reservationsDao;
  std::unique_ptr<RoomsDao> m_roomsDao;
  std::unique_ptr<CustomersDao> m_customersDao;
};

/// The opening sequence described at AppDatabase; public for tools and tests
/// that open a file without an AppDatabase.
void runOpeningSequence(Session& session, const MigrationStrategy& migration, int schemaVersion);

}  // namespace local_db
