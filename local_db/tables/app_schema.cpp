#include "local_db/tables/app_schema.h"

#include <string>

#include "local_db/database/sql_session.h"
#include "local_db/tables/categories_table.h"
#include "local_db/tables/combos_table.h"
#include "local_db/tables/customers_table.h"
#include "local_db/tables/delivery_tables.h"
#include "local_db/tables/kitchen_tables.h"
#include "local_db/tables/money_tables.h"
#include "local_db/tables/order_side_tables.h"
#include "local_db/tables/orders_table.h"
#include "local_db/tables/products_table.h"
#include "local_db/tables/reservations_table.h"
#include "local_db/tables/restaurant_tables_table.h"
#include "local_db/tables/rooms_table.h"
#include "local_db/tables/users_table.h"

namespace local_db {
namespace {

// Every creation index carries IF NOT EXISTS: SQLite stores the same text
// without it, and a file whose first opening was cut short can then be
// completed whatever it already holds.
IndexDef index(std::string name, std::string table, std::string columns, bool unique = false,
               std::string where = {}) {
  std::string sql = unique ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ";
  sql += name + " ON " + table + "(" + columns + ")";
  if (!where.empty()) sql += " WHERE " + where;
  sql += ";";
  return IndexDef{std::move(name), std::move(table), std::move(sql)};
}

std::vector<IndexDef> makeSchemaTwoIndexes() {
  return {
      index("idx_rtables_room", "restaurant_tables", "room_id"),
      index("idx_customers_phone", "customers", "phone"),
      index("idx_idempotency_expires", "idempotency_keys", "expires_at"),
      index("idx_status_events_order", "order_status_events", "order_id, occurred_at"),
      index("idx_status_events_synced", "order_status_events", "synced_at"),
      index("idx_outbox_next_attempt", "outbox_entries", "next_attempt_at"),
      index("idx_locks_expires", "order_locks", "expires_at"),
  };
}

std::vector<IndexDef> makeCreationIndexes() {
  std::vector<IndexDef> out = {
      index("idx_products_category", "products", "category_id"),
      index("idx_products_device", "products", "device_id"),
      index("idx_products_synced", "products", "synced_at"),
      index("idx_categories_device", "categories", "device_id"),
      index("idx_orders_status", "orders", "status"),
      index("idx_orders_device", "orders", "device_id"),
      index("idx_orders_table", "orders", "table_id"),
      index("idx_orders_synced", "orders", "synced_at"),
      index("idx_orders_updated", "orders", "updated_at"),
      index("idx_orders_session", "orders", "cashier_session_id"),
      index("idx_users_role", "users", "role"),
      index("idx_rtables_status", "restaurant_tables", "status"),
      index("idx_shifts_user", "shifts", "user_id"),
      index("idx_shifts_status", "shifts", "status"),
      index("idx_payments_order", "payments", "order_id"),
      index("idx_payments_session", "payments", "cashier_session_id"),
      index("idx_reservations_date", "reservations", "date"),
      index("idx_delivery_status", "delivery_orders", "status"),
      index("idx_outbox_created", "outbox_entries", "created_at"),
      index("idx_ppg_group", "product_printer_groups", "group_id"),
      index("idx_fiscal_outbox_status", "fiscal_outbox_entries", "status, created_at"),
      index("idx_fiscal_outbox_payment", "fiscal_outbox_entries", "payment_id"),
      index("idx_pkg_group", "product_kds_groups", "group_id"),
      index("idx_debt_tx_debtor", "debt_transactions", "debtor_id, occurred_at"),
      index("idx_debt_tx_session", "debt_transactions", "cashier_session_id"),
      index("idx_debt_tx_payment_unique", "debt_transactions", "payment_id", true,
            "payment_id IS NOT NULL"),
      index("idx_cash_movements_session", "cash_movements", "cashier_session_id"),
      index("idx_cash_movements_idempotency", "cash_movements", "idempotency_key", true),
  };
  for (auto& i : makeSchemaTwoIndexes()) out.push_back(std::move(i));
  return out;
}

}  // namespace

const std::vector<const TableDef*>& allSchemaEntities() {
  // Never destroyed, as the tables themselves: a database worker may still
  // create them as the process ends.
  static const std::vector<const TableDef*>& tables = *new std::vector<const TableDef*>{
      &ProductsTable::instance(),
      &CombosTable::instance(),
      &CategoriesTable::instance(),
      &OrdersTable::instance(),
      &UsersTable::instance(),
      &RestaurantTablesTable::instance(),
      &shiftsTable(),
      &paymentsTable(),
      &ReservationsTable::instance(),
      &discountsTable(),
      &marketingSlidesTable(),
      &deliveryOrdersTable(),
      &outboxEntriesTable(),
      &RoomsTable::instance(),
      &stationsTable(),
      &CustomersTable::instance(),
      &idempotencyKeysTable(),
      &orderStatusEventsTable(),
      &orderLocksTable(),
      &productPrinterGroupsTable(),
      &printerGroupsTable(),
      &kitchenCancellationsTable(),
      &orderReturnsTable(),
      &fiscalOutboxEntriesTable(),
      &kdsGroupsTable(),
      &productKdsGroupsTable(),
      &kdsStopAcksTable(),
      &reconciliationStateTable(),
      &sessionAdoptionsTable(),
      &orderNumberSequencesTable(),
      &markingsTable(),
      &debtTransactionsTable(),
      &cashMovementsTable(),
      &cashMovementTypesTable(),
      &paymentMethodOptionsTable(),
      &recipesTable(),
      &recipeItemsTable(),
      &ingredientsTable(),
      &aggregatorOrdersTable(),
  };
  return tables;
}

const std::vector<IndexDef>& creationIndexes() {
  static const std::vector<IndexDef>& indexes = *new std::vector<IndexDef>(makeCreationIndexes());
  return indexes;
}

const std::vector<IndexDef>& schemaTwoIndexes() {
  static const std::vector<IndexDef>& indexes = *new std::vector<IndexDef>(makeSchemaTwoIndexes());
  return indexes;
}

const IndexDef& outboxEntityIndex() {
  static const IndexDef& i =
      *new IndexDef(index("idx_outbox_entity", "outbox_entries", "entity_type, entity_id"));
  return i;
}

void createSchema(Session& session) {
  for (const TableDef* table : allSchemaEntities()) session.createTable(*table);
  for (const IndexDef& i : creationIndexes()) session.createIndex(i);
}

}  // namespace local_db
