#include "local_db/migrations/schema_upgrade.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/utils/logger.h"
#include "local_db/database/sql_session.h"
#include "local_db/migrations/data_rewrites.h"
#include "local_db/tables/app_schema.h"
#include "local_db/tables/combos_table.h"
#include "local_db/tables/customers_table.h"
#include "local_db/tables/delivery_tables.h"
#include "local_db/tables/kitchen_tables.h"
#include "local_db/tables/money_tables.h"
#include "local_db/tables/order_side_tables.h"
#include "local_db/tables/orders_table.h"
#include "local_db/tables/products_table.h"
#include "local_db/tables/restaurant_tables_table.h"
#include "local_db/tables/rooms_table.h"
#include "local_db/tables/users_table.h"

namespace local_db {
namespace {

struct UpgradeStep {
  int version;
  void (*run)(Session&);
};

void createTables(Session& s, std::initializer_list<const TableDef*> tables) {
  for (const TableDef* table : tables) s.createTable(*table);
}

void createTableUnlessPresent(Session& s, const TableDef& table) {
  if (!s.tableExists(table.tableName())) s.createTable(table);
}

// Steps 2 to 12 were written to add their columns blindly. An earlier build ran
// them without a transaction, so a start cut short after one of the adds left a
// column that a plain add refuses at every later start. Skip a column that is
// there already; a missing table still fails, as these steps rely on it.
void addColumnsUnlessPresent(Session& s, const TableDef& table,
                             std::initializer_list<std::string_view> columns) {
  const std::vector<std::string> present = s.columnNames(table.tableName());
  for (std::string_view column : columns) {
    if (std::find(present.begin(), present.end(), column) == present.end()) {
      s.addColumn(table, table.column(column));
    }
  }
}

// Later steps leave a table that is not there alone.
void addColumnIfMissing(Session& s, const TableDef& table, std::string_view column) {
  if (s.tableExists(table.tableName())) addColumnsUnlessPresent(s, table, {column});
}

void createV2Indexes(Session& s) {
  for (const IndexDef& index : schemaTwoIndexes()) s.createIndex(index);
}

const std::vector<UpgradeStep>& steps() {
  static const std::vector<UpgradeStep> list = {
      {2,
       [](Session& s) {
         createTables(s, {&RoomsTable::instance(), &stationsTable(), &CustomersTable::instance(),
                          &idempotencyKeysTable(), &orderStatusEventsTable(), &orderLocksTable()});
         addColumnsUnlessPresent(s, OrdersTable::instance(), {"version", "cloud_lsn"});
         addColumnsUnlessPresent(s, RestaurantTablesTable::instance(),
                                 {"room_id", "version", "cloud_lsn"});
         addColumnsUnlessPresent(s, shiftsTable(), {"version", "cloud_lsn"});
         addColumnsUnlessPresent(s, outboxEntriesTable(), {"idempotency_key", "next_attempt_at"});
         createV2Indexes(s);
       }},
      {3,
       [](Session& s) {
         addColumnsUnlessPresent(s, UsersTable::instance(), {"pin_hash", "pin_updated_at"});
       }},
      {4,
       [](Session& s) {
         addColumnsUnlessPresent(
             s, outboxEntriesTable(),
             {"dependency_type", "dependency_id", "dead_lettered_at", "dead_letter_reason"});
       }},
      {5,
       [](Session& s) {
         s.createTable(productPrinterGroupsTable());
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_ppg_group ON product_printer_groups(group_id);");
       }},
      {6, [](Session& s) { s.createTable(printerGroupsTable()); }},
      {7,
       [](Session& s) {
         s.createTable(kitchenCancellationsTable());
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_kitchen_cancel_order ON "
             "kitchen_cancellations(order_id);");
       }},
      {8,
       [](Session& s) {
         s.createTable(fiscalOutboxEntriesTable());
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_fiscal_outbox_status ON "
             "fiscal_outbox_entries(status, created_at);");
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_fiscal_outbox_payment ON "
             "fiscal_outbox_entries(payment_id);");
       }},
      {9,
       [](Session& s) {
         createTables(s, {&kdsGroupsTable(), &productKdsGroupsTable()});
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_pkg_group ON product_kds_groups(group_id);");
       }},
      {10,
       [](Session& s) {
         addColumnsUnlessPresent(s, paymentsTable(), {"cloud_lsn"});
         s.createTable(reconciliationStateTable());
       }},
      {11,
       [](Session& s) { addColumnsUnlessPresent(s, OrdersTable::instance(), {"reconciled_at"}); }},
      {12,
       [](Session& s) {
         addColumnsUnlessPresent(s, OrdersTable::instance(), {"cashier_session_id"});
         addColumnsUnlessPresent(s, paymentsTable(), {"cashier_session_id"});
       }},
      {13, [](Session& s) { s.createTable(sessionAdoptionsTable()); }},
      {38, [](Session& s) { repairOutbox(s); }},
      {14, [](Session& s) { addColumnIfMissing(s, kitchenCancellationsTable(), "reason"); }},
      {15, [](Session& s) { s.createTable(orderNumberSequencesTable()); }},
      {16,
       [](Session& s) {
         s.createTable(markingsTable());
         s.customStatement("CREATE INDEX IF NOT EXISTS idx_markings_status ON markings(status);");
       }},
      {17,
       [](Session& s) {
         for (std::string_view column : {"stock", "track_stock", "cloud_stock_last_seen"}) {
           addColumnIfMissing(s, ProductsTable::instance(), column);
         }
       }},
      {18,
       [](Session& s) {
         for (std::string_view column : {"provider", "payload_format", "submission_token"}) {
           addColumnIfMissing(s, fiscalOutboxEntriesTable(), column);
         }
         if (s.tableExists("fiscal_outbox_entries")) {
           s.customStatement(
               "CREATE INDEX IF NOT EXISTS idx_fiscal_outbox_provider_status ON "
               "fiscal_outbox_entries(provider, status, created_at);");
         }
       }},
      {19, [](Session& s) { addColumnIfMissing(s, UsersTable::instance(), "pin_lookup"); }},
      {20, [](Session& s) { addColumnIfMissing(s, kitchenCancellationsTable(), "weight"); }},
      {21,
       [](Session& s) {
         s.createTable(debtTransactionsTable());
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_debt_tx_debtor ON debt_transactions(debtor_id, "
             "occurred_at);");
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_debt_tx_session ON "
             "debt_transactions(cashier_session_id);");
         s.customStatement(
             "CREATE UNIQUE INDEX IF NOT EXISTS idx_debt_tx_payment_unique ON "
             "debt_transactions(payment_id) WHERE payment_id IS NOT NULL;");
       }},
      {22,
       [](Session& s) {
         s.createTable(cashMovementsTable());
         s.customStatement(
             "CREATE INDEX IF NOT EXISTS idx_cash_movements_session ON cash_movements "
             "(cashier_session_id);");
         s.customStatement(
             "CREATE UNIQUE INDEX IF NOT EXISTS idx_cash_movements_idempotency ON cash_movements "
             "(idempotency_key);");
       }},
      {23, [](Session& s) { s.createTable(cashMovementTypesTable()); }},
      {24,
       [](Session& s) {
         addColumnIfMissing(s, OrdersTable::instance(), "discount");
         backfillOrderDiscounts(s);
       }},
      {26, [](Session& s) { normalizeTableRawJson(s); }},
      {25,
       [](Session& s) {
         if (s.tableExists("orders")) {
           s.customStatement(
               "CREATE INDEX IF NOT EXISTS idx_orders_session ON orders(cashier_session_id);");
         }
         if (s.tableExists("payments")) {
           s.customStatement(
               "CREATE INDEX IF NOT EXISTS idx_payments_session ON payments(cashier_session_id);");
         }
       }},
      {32,
       [](Session& s) {
         addColumnIfMissing(s, aggregatorOrdersTable(), "revision");
         addColumnIfMissing(s, aggregatorOrdersTable(), "acked_revision");
         if (s.tableExists("aggregator_orders")) {
           s.customStatement(
               "UPDATE aggregator_orders SET acked_revision = 1 WHERE acked_at IS NOT NULL AND "
               "acked_revision IS NULL;");
         }
       }},
      {31, [](Session& s) { s.createTable(aggregatorOrdersTable()); }},
      {30, [](Session& s) { addColumnIfMissing(s, OrdersTable::instance(), "source"); }},
      {29,
       [](Session& s) {
         createTables(s, {&recipesTable(), &recipeItemsTable(), &ingredientsTable()});
       }},
      {28, [](Session& s) { s.createTable(kdsStopAcksTable()); }},
      {27,
       [](Session& s) {
         addColumnIfMissing(s, kitchenCancellationsTable(), "printed_at");
         addColumnIfMissing(s, kitchenCancellationsTable(), "kds_acked_at");
       }},
      {33, [](Session& s) { createTableUnlessPresent(s, CombosTable::instance()); }},
      {34, [](Session& s) { createTableUnlessPresent(s, orderReturnsTable()); }},
      {35,
       [](Session& s) {
         addColumnIfMissing(s, orderReturnsTable(), "cash_refund");
         addColumnIfMissing(s, orderReturnsTable(), "card_refund");
       }},
      {36,
       [](Session& s) {
         addColumnIfMissing(s, OrdersTable::instance(), "waiter_id");
         backfillOrderWaiterIds(s);
       }},
      {39, [](Session& s) { createTableUnlessPresent(s, paymentMethodOptionsTable()); }},
      {37,
       [](Session& s) {
         addColumnIfMissing(s, ProductsTable::instance(), "cloud_stock_adjusted_at");
       }},
  };
  return list;
}

}  // namespace

const std::vector<int>& upgradeStepOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> out;
    for (const UpgradeStep& step : steps()) out.push_back(step.version);
    return out;
  }();
  return order;
}

std::vector<int> upgradeSchema(Session& session, int from, int to) {
  if (from > to) {
    core::Logger::get("local_db.migrations")
        .warning("the database file has schema version " + std::to_string(from) +
                 ", newer than this build's " + std::to_string(to) +
                 "; it is opened without upgrade steps and stored as " + std::to_string(to));
  }
  std::vector<int> ran;
  for (const UpgradeStep& step : steps()) {
    if (from < step.version) {
      step.run(session);
      ran.push_back(step.version);
    }
  }
  return ran;
}

}  // namespace local_db
