// The shape of a new file, compared with the column tables of the schema: every
// table's stored SQL and table information, the indexes, and what the
// definitions mean to SQLite (defaults, checks, keys).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "local_db/tables/orders_table.h"
#include "local_db/tables/products_table.h"
#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {
namespace {

// Column notation: "name TYPE NN|N [default]", TYPE one of TEXT INTEGER REAL
// BOOL TIME, default as written after DEFAULT or "now"; "name AI" for an
// autoincrement key.
struct ExpectedTable {
  // Also becomes part of the test name, so it has to be unique among the entries.
  std::string name;
  // The order counts: it gives each column its number in the table information and its place in
  // the stored SQL.
  std::vector<std::string> columns;
  // Listed in key order. It stays empty for a table with an autoincrement key, because there the
  // column itself carries the key clause.
  std::vector<std::string> primaryKey;
};

// GoogleTest finds this overload by the argument's type and uses it when it prints a test
// parameter. Without it a failing case would be shown as raw bytes instead of a table name.
void PrintTo(const ExpectedTable& t, std::ostream* os) {
  *os << t.name;
}

// The list is built on the first call, so it is ready however early the parameterized suite asks
// for it, and later callers share the same copy.
const std::vector<ExpectedTable>& expectedTables() {
  // The sequence of entries is part of the expectation: it must match the order in which the
  // tables are created and the order of allSchemaEntities(). A new table goes in at the same place
  // here as there.
  static const std::vector<ExpectedTable> tables = {
      {"products",
       {"id TEXT NN", "device_id TEXT NN", "name TEXT NN", "category_id TEXT NN", "price REAL NN",
        "is_available BOOL NN 1", "is_popular BOOL NN 0", "sort_order INTEGER N",
        "created_at TIME NN", "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0",
        "raw_json TEXT NN", "stock REAL N", "track_stock BOOL NN 0", "cloud_stock_last_seen REAL N",
        "cloud_stock_adjusted_at TIME N"},
       {"id"}},
      {"combos",
       {"id TEXT NN", "device_id TEXT NN", "name TEXT NN", "category_id TEXT NN", "price REAL NN",
        "sort_order INTEGER N", "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0",
        "raw_json TEXT NN"},
       {"id"}},
      {"categories",
       {"id TEXT NN", "device_id TEXT NN", "name TEXT NN", "sort_order INTEGER N",
        "is_active BOOL NN 1", "created_at TIME NN", "updated_at TIME NN", "synced_at TIME N",
        "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"orders",
       {"id TEXT NN", "device_id TEXT NN", "order_type TEXT NN", "source TEXT NN 'own'",
        "status TEXT NN", "table_id TEXT N", "customer_phone TEXT N", "cashier_session_id TEXT N",
        "waiter_id TEXT N", "total REAL NN 0.0", "discount REAL NN 0.0", "version INTEGER NN 0",
        "cloud_lsn INTEGER N", "reconciled_at TIME N", "created_at TIME NN", "updated_at TIME NN",
        "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"users",
       {"id TEXT NN", "device_id TEXT NN", "name TEXT NN", "role TEXT NN", "pin TEXT NN",
        "pin_hash TEXT N", "pin_lookup TEXT N", "pin_updated_at TIME N", "is_active BOOL NN 1",
        "created_at TIME NN", "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0",
        "raw_json TEXT NN"},
       {"id"}},
      {"restaurant_tables",
       {"id TEXT NN", "device_id TEXT NN", "room_id TEXT N", "number INTEGER NN", "section TEXT NN",
        "status TEXT NN", "current_order_id TEXT N", "version INTEGER NN 0", "cloud_lsn INTEGER N",
        "created_at TIME NN", "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0",
        "raw_json TEXT NN"},
       {"id"}},
      {"shifts",
       {"id TEXT NN", "device_id TEXT NN", "user_id TEXT NN", "status TEXT NN",
        "version INTEGER NN 0", "cloud_lsn INTEGER N", "start_time TIME NN", "end_time TIME N",
        "created_at TIME NN", "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0",
        "raw_json TEXT NN"},
       {"id"}},
      {"payments",
       {"id TEXT NN", "device_id TEXT NN", "order_id TEXT NN", "cashier_session_id TEXT N",
        "method TEXT NN", "amount REAL NN", "cloud_lsn INTEGER N", "created_at TIME NN",
        "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"reservations",
       {"id TEXT NN", "device_id TEXT NN", "customer_phone TEXT NN", "date TIME NN", "time TEXT NN",
        "status TEXT NN", "created_at TIME NN", "updated_at TIME NN", "synced_at TIME N",
        "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"discounts",
       {"id TEXT NN", "name TEXT NN", "type TEXT NN", "is_active BOOL NN 1", "promo_code TEXT N",
        "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"marketing_slides",
       {"id TEXT NN", "type TEXT NN", "sort_order INTEGER N", "updated_at TIME NN",
        "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"delivery_orders",
       {"id TEXT NN", "device_id TEXT NN", "order_number TEXT NN", "status TEXT NN",
        "customer_phone TEXT NN", "driver_id TEXT N", "created_at TIME NN", "updated_at TIME NN",
        "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"outbox_entries",
       {"id AI", "entity_type TEXT NN", "entity_id TEXT NN", "operation TEXT NN", "payload TEXT NN",
        "idempotency_key TEXT N", "created_at TIME NN", "attempts INTEGER NN 0",
        "next_attempt_at TIME N", "last_error TEXT N", "dependency_type TEXT N",
        "dependency_id TEXT N", "dead_lettered_at TIME N", "dead_letter_reason TEXT N"},
       {}},
      {"rooms",
       {"id TEXT NN", "name TEXT NN", "capacity INTEGER NN 0", "display_order INTEGER NN 0",
        "active BOOL NN 1", "service_fee_percent REAL NN 0.0", "fixed_price REAL NN 0.0",
        "hourly_price REAL NN 0.0", "parent_room_id TEXT N", "created_at TIME NN",
        "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"stations",
       {"id TEXT NN", "name TEXT NN", "display_order INTEGER NN 0", "color TEXT N",
        "active BOOL NN 1", "created_at TIME NN", "updated_at TIME NN", "synced_at TIME N",
        "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"customers",
       {"id TEXT NN", "name TEXT NN", "phone TEXT N", "email TEXT N", "visit_count INTEGER NN 0",
        "total_spent REAL NN 0.0", "customer_group TEXT N", "created_at TIME NN",
        "updated_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"idempotency_keys",
       {"key TEXT NN", "method TEXT NN", "path TEXT NN", "status_code INTEGER NN",
        "response_body TEXT NN", "created_at TIME NN", "expires_at TIME NN"},
       {"key"}},
      {"order_status_events",
       {"id TEXT NN", "order_id TEXT NN", "from_status TEXT N", "to_status TEXT NN",
        "device_id TEXT NN", "employee_id TEXT N", "priority INTEGER NN", "cloud_lsn INTEGER N",
        "occurred_at TIME NN", "applied_at TIME NN", "synced_at TIME N", "raw_json TEXT NN"},
       {"id"}},
      {"order_locks",
       {"order_id TEXT NN", "device_id TEXT NN", "employee_id TEXT N", "acquired_at TIME NN",
        "expires_at TIME NN", "last_heartbeat_at TIME NN"},
       {"order_id"}},
      {"product_printer_groups",
       {"product_id TEXT NN", "group_id TEXT NN", "created_at TIME NN now"},
       {"product_id", "group_id"}},
      {"printer_groups",
       {"id TEXT NN", "name TEXT NN", "kind TEXT NN 'items'", "raw_json TEXT NN",
        "updated_at TIME NN now"},
       {"id"}},
      {"kitchen_cancellations",
       {"id TEXT NN", "order_id TEXT NN", "item_id TEXT NN", "product_id TEXT NN",
        "product_name TEXT NN", "quantity INTEGER NN", "weight REAL N", "variant_name TEXT N",
        "note TEXT N", "reason TEXT N", "created_at TIME NN", "printed_at TIME N",
        "kds_acked_at TIME N"},
       {"id"}},
      {"order_returns",
       {"id TEXT NN", "order_id TEXT NN", "reason TEXT N", "returned_by TEXT N",
        "restock BOOL NN 1", "lines_json TEXT NN", "refund_amount REAL NN 0.0",
        "cash_refund REAL NN 0.0", "card_refund REAL NN 0.0", "cashier_session_id TEXT N",
        "device_id TEXT N", "idempotency_key TEXT NN", "cloud_lsn INTEGER N", "created_at TIME NN",
        "synced_at TIME N", "deleted BOOL NN 0"},
       {"id"}},
      {"fiscal_outbox_entries",
       {"id AI", "payment_id TEXT NN", "shift_id TEXT N", "operation_type INTEGER NN",
        "request_json TEXT NN", "provider TEXT NN 'RAHMAT'", "payload_format TEXT NN 'RAHMAT_V1'",
        "submission_token TEXT N", "status TEXT NN 'PENDING'", "attempt_count INTEGER NN 0",
        "last_attempt_at TIME N", "fiscal_sign TEXT N", "receipt_seq TEXT N", "qr_url TEXT N",
        "error TEXT N", "created_at TIME NN", "updated_at TIME NN"},
       {}},
      {"kds_groups",
       {"id TEXT NN", "name TEXT NN", "color TEXT N", "display_order INTEGER NN 0",
        "active BOOL NN 1", "updated_at TIME NN now"},
       {"id"}},
      {"product_kds_groups",
       {"product_id TEXT NN", "group_id TEXT NN", "created_at TIME NN now"},
       {"product_id", "group_id"}},
      {"kds_stop_acks",
       {"order_id TEXT NN", "device_id TEXT NN", "acked_at TIME NN"},
       {"order_id", "device_id"}},
      {"reconciliation_state",
       {"branch_id TEXT NN", "last_manifest_lsn INTEGER NN 0", "last_run_at TIME N"},
       {"branch_id"}},
      {"session_adoptions",
       {"id AI", "device_id TEXT NN", "adopted_session_id TEXT NN", "superseded_session_id TEXT NN",
        "adopted_at TIME NN", "resolved BOOL NN 0"},
       {}},
      {"order_number_sequences", {"seq_date TEXT NN", "last_number INTEGER NN 0"}, {"seq_date"}},
      {"markings",
       {"code TEXT NN", "product_id TEXT N", "product_name TEXT N", "barcode TEXT N",
        "status TEXT NN", "created_at TIME NN", "updated_at TIME NN"},
       {"code"}},
      {"debt_transactions",
       {"id TEXT NN", "device_id TEXT NN", "direction TEXT NN", "debtor_type TEXT N",
        "debtor_id TEXT N", "amount REAL NN", "order_id TEXT N", "payment_id TEXT N",
        "method TEXT N", "cashier_session_id TEXT N", "employee_id TEXT N", "occurred_at TIME NN",
        "due_date TIME N", "note TEXT N", "cloud_lsn INTEGER N", "created_at TIME NN",
        "synced_at TIME N", "deleted BOOL NN 0"},
       {"id"}},
      {"cash_movements",
       {"id TEXT NN", "device_id TEXT NN", "cashier_session_id TEXT NN", "movement_type_id TEXT NN",
        "operation TEXT NN", "amount REAL NN", "note TEXT N", "performed_by TEXT N",
        "idempotency_key TEXT NN", "cloud_lsn INTEGER N", "occurred_at TIME NN",
        "created_at TIME NN", "synced_at TIME N", "deleted BOOL NN 0", "raw_json TEXT NN"},
       {"id"}},
      {"cash_movement_types",
       {"id TEXT NN", "name TEXT NN", "operation TEXT NN", "is_active BOOL NN 1",
        "sort_order INTEGER NN 0", "updated_at TIME NN"},
       {"id"}},
      {"payment_method_options",
       {"id TEXT NN", "name TEXT NN", "base_method TEXT NN", "is_system BOOL NN 0",
        "is_active BOOL NN 1", "sort_order INTEGER NN 0", "updated_at TIME NN"},
       {"id"}},
      {"recipes",
       {"id TEXT NN", "product_id TEXT N", "ingredient_id TEXT N", "output_quantity REAL NN 1.0",
        "output_uom TEXT N", "active BOOL NN 1", "updated_at TIME NN now"},
       {"id"}},
      {"recipe_items",
       {"id TEXT NN", "recipe_id TEXT NN", "ingredient_id TEXT NN", "gross_quantity REAL NN 0.0",
        "net_quantity REAL NN 0.0", "sort_order INTEGER NN 0", "optional BOOL NN 0"},
       {"id"}},
      {"ingredients",
       {"id TEXT NN", "name TEXT NN", "base_uom TEXT N", "has_recipe BOOL NN 0",
        "updated_at TIME NN now"},
       {"id"}},
      {"aggregator_orders",
       {"order_id TEXT NN", "source TEXT NN", "external_id TEXT NN", "courier_phone TEXT N",
        "courier_arrival_at TIME N", "queued_at TIME NN", "received_at TIME NN", "acked_at TIME N",
        "revision INTEGER NN 1", "acked_revision INTEGER N"},
       {"order_id"}},
  };
  return tables;
}

// The default for the insert time, in seconds since the epoch. strftime returns text, and the CAST
// turns it into an integer like the values of the other time columns.
constexpr const char* kNow = "CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)";

// One column after its notation has been parsed, in the terms that SQLite uses. Both the expected
// SQL and the expected table information are built from it, so the two cannot disagree about a
// column.
struct ExpectedColumn {
  std::string name;
  std::string sqlType;
  // True from the start because an autoincrement column returns early from the parser and is
  // declared NOT NULL without saying so in the notation.
  bool notNull = true;
  // Kept as SQL text, quotes included, so a text default is held as 'own' with its quotes and a
  // real one as 0.0.
  std::string defaultSql;  // empty: none
  // Needed besides the type, since a boolean and a plain INTEGER column differ just in the CHECK
  // clause.
  bool isBoolean = false;
  bool isAutoIncrement = false;
};

// Splits the notation at single spaces. "source TEXT NN 'own'" gives four parts, the last being
// the default, and "id AI" gives two. A default must not contain a space, because just the fourth
// part is read; that is why the long time expression is written as "now".
ExpectedColumn parseColumn(const std::string& notation) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos < notation.size()) {
    const size_t next = notation.find(' ', pos);
    // For the last word next is npos, and npos - pos is still at least as long as the rest, so
    // substr stops at the end of the text.
    parts.push_back(notation.substr(pos, next - pos));
    // Leaving the loop here is necessary: npos + 1 wraps around to 0, and the loop would start
    // over from the first word without end.
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  ExpectedColumn c;
  // at() throws on a notation that is too short, so a slip in the table above fails loudly instead
  // of reading past the end.
  c.name = parts.at(0);
  // Has to come before the look at the third part, which this form does not have.
  if (parts.at(1) == "AI") {
    c.sqlType = "INTEGER";
    c.isAutoIncrement = true;
    return c;
  }
  const std::string& type = parts.at(1);
  c.isBoolean = type == "BOOL";
  // BOOL and TIME exist in the notation alone; SQLite sees INTEGER for both. A boolean still
  // leaves its CHECK clause behind, while a time column looks like any other integer column in the
  // file.
  c.sqlType = (type == "BOOL" || type == "TIME") ? "INTEGER" : type;
  c.notNull = parts.at(2) == "NN";
  // The word now stands for the time expression; anything else is copied as it was written.
  if (parts.size() > 3) c.defaultSql = parts[3] == "now" ? std::string(kNow) : parts[3];
  return c;
}

// Builds the statement character by character, because SQLite keeps the text of a CREATE TABLE and
// the test compares it as a string. Spaces, quotes and the order of clauses all count. For
// example, "is_active BOOL NN 1" becomes "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active"
// IN (0, 1)).
std::string expectedCreateSql(const ExpectedTable& t) {
  std::string sql = "CREATE TABLE \"" + t.name + "\" (";
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const ExpectedColumn c = parseColumn(t.columns[i]);
    if (i > 0) sql += ", ";
    // A column that may be empty says NULL explicitly, although SQLite would assume it.
    sql += "\"" + c.name + "\" " + c.sqlType + (c.notNull ? " NOT NULL" : " NULL");
    if (!c.defaultSql.empty()) {
      sql += " DEFAULT ";
      // SQLite accepts an expression as a default only within parentheses, whereas a literal can
      // stand without them. The stored text shows that difference.
      sql += c.defaultSql == kNow ? "(" + c.defaultSql + ")" : c.defaultSql;
    }
    // The clauses follow a fixed order: default, then check, then the autoincrement key.
    if (c.isBoolean) sql += " CHECK (\"" + c.name + "\" IN (0, 1))";
    if (c.isAutoIncrement) sql += " PRIMARY KEY AUTOINCREMENT";
  }
  // A key given by name is written as a table clause after the columns, even when it has one
  // column. With two columns the result is PRIMARY KEY ("product_id", "group_id"). Autoincrement
  // tables skip this, since SQLite allows AUTOINCREMENT just on the column's own key clause.
  if (!t.primaryKey.empty()) {
    sql += ", PRIMARY KEY (";
    for (size_t i = 0; i < t.primaryKey.size(); ++i) {
      sql += (i > 0 ? ", \"" : "\"") + t.primaryKey[i] + "\"";
    }
    sql += ")";
  }
  return sql + ")";
}

// PRAGMA table_info as "cid|name|type|notnull|dflt_value|pk".
std::vector<std::string> expectedTableInfo(const ExpectedTable& t) {
  // Column numbers count from 0. The fourth column of orders, source, gives
  // "3|source|TEXT|1|'own'|0".
  std::vector<std::string> rows;
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const ExpectedColumn c = parseColumn(t.columns[i]);
    // SQLite reports the place in the key counted from 1, and 0 for a column outside it. An
    // autoincrement column is the whole key of its table and so has 1.
    int pk = c.isAutoIncrement ? 1 : 0;
    for (size_t k = 0; k < t.primaryKey.size(); ++k) {
      // In a two-column key product_id gets 1 and group_id gets 2.
      if (t.primaryKey[k] == c.name) pk = static_cast<int>(k) + 1;
    }
    // The time default appears here without the outer parentheses that the CREATE statement has
    // around it. A column without a default shows "NULL", while a text default keeps its quotes.
    rows.push_back(std::to_string(i) + "|" + c.name + "|" + c.sqlType + "|" +
                   (c.notNull ? "1" : "0") + "|" + (c.defaultSql.empty() ? "NULL" : c.defaultSql) +
                   "|" + std::to_string(pk));
  }
  return rows;
}

/// One new file for the whole suite, made through the layer and then closed.
class NewFile : public ::testing::Test {
 protected:
  // GoogleTest runs this once for each suite built on the fixture, so the plain tests and the
  // parameterized ones each get a file of their own. They can share s_dir because the teardown of
  // one suite clears it before the next begins.
  static void SetUpTestSuite() {
    s_dir = std::make_unique<test_support::TempDir>();
    // Declared before the database, so that it is destroyed after it; the connection is given a
    // pointer to it.
    test_support::ManualExecutor executor;
    auto connection = std::make_unique<DatabaseConnection>(
        DatabaseConnection::Options{s_dir->file("cashier.db"), &executor, {}});
    // A local object, so the database is gone when setup returns. The tests then read the file as
    // it was left on disk, with no connection of the layer still open.
    AppDatabase db(std::move(connection));
    // A query that touches no table is enough to have the file opened and its schema created. All
    // that the tests find in the file therefore comes from opening it.
    db.customSelect("SELECT 1;").get();
  }
  static void TearDownTestSuite() { s_dir.reset(); }

  // Each call opens the file through plain SQLite, so the checks do not depend on the layer that
  // they are about.
  static RawSqlite raw() { return RawSqlite(s_dir->file("cashier.db")); }

  static std::unique_ptr<test_support::TempDir> s_dir;
};

// A static member that is not inline needs this one definition outside the class.
std::unique_ptr<test_support::TempDir> NewFile::s_dir;

// Adds the table parameter to the shared file, giving one test per table and a separate result for
// each.
class NewFileTable : public NewFile, public ::testing::WithParamInterface<ExpectedTable> {};

// The two checks complement each other. The stored SQL shows the CHECK and AUTOINCREMENT clauses,
// which the table information leaves out; the table information shows how SQLite understood each
// column.
TEST_P(NewFileTable, MatchesItsColumnTable) {
  const ExpectedTable& t = GetParam();
  RawSqlite db = raw();
  EXPECT_EQ(
      db.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" + t.name + "'"),
      expectedCreateSql(t));
  EXPECT_EQ(db.rows("PRAGMA table_info(\"" + t.name + "\")"), expectedTableInfo(t));
}

// The table name becomes the end of the test name. GoogleTest allows just letters, digits and
// underscores there and wants each name once, which the snake-case table names satisfy.
INSTANTIATE_TEST_SUITE_P(AllTables, NewFileTable, ::testing::ValuesIn(expectedTables()),
                         [](const auto& info) { return info.param.name; });

TEST_F(NewFile, HoldsExactlyTheTablesInDeclarationOrderAtVersion39InWal) {
  RawSqlite db = raw();
  std::vector<std::string> expected;
  for (const auto& t : expectedTables()) expected.push_back(t.name);
  // Ordering by rowid gives the order of creation. The filter drops SQLite's own tables, here
  // sqlite_sequence, which exists because some keys are autoincrement. The underscore is escaped
  // because LIKE would otherwise take it for any character.
  EXPECT_EQ(db.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                      "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
            expected);
  // The third party to the comparison is the program's own list of tables. A table that is
  // declared but not created, or created out of order, fails one of the two checks.
  std::vector<std::string> declared;
  for (const TableDef* t : allSchemaEntities()) declared.push_back(t->tableName());
  EXPECT_EQ(declared, expected);
  // The same number is stamped into the older files of the column test at the end, so both places
  // have to change when the schema version does.
  EXPECT_EQ(db.scalar("PRAGMA user_version"), "39");
  // WAL mode is recorded in the file itself, which is why a new plain connection can still see it.
  EXPECT_EQ(db.scalar("PRAGMA journal_mode"), "wal");
}

TEST_F(NewFile, HasExactlyTheNamedIndexes) {
  // Each entry is the index name, a bar and the exact SQL, in the order of creation. A new index
  // has to be entered at the position where it is created, not just anywhere in the list.
  const std::vector<std::string> expected = {
      "idx_products_category|CREATE INDEX idx_products_category ON products(category_id)",
      "idx_products_device|CREATE INDEX idx_products_device ON products(device_id)",
      "idx_products_synced|CREATE INDEX idx_products_synced ON products(synced_at)",
      "idx_categories_device|CREATE INDEX idx_categories_device ON categories(device_id)",
      "idx_orders_status|CREATE INDEX idx_orders_status ON orders(status)",
      "idx_orders_device|CREATE INDEX idx_orders_device ON orders(device_id)",
      "idx_orders_table|CREATE INDEX idx_orders_table ON orders(table_id)",
      "idx_orders_synced|CREATE INDEX idx_orders_synced ON orders(synced_at)",
      "idx_orders_updated|CREATE INDEX idx_orders_updated ON orders(updated_at)",
      "idx_orders_session|CREATE INDEX idx_orders_session ON orders(cashier_session_id)",
      "idx_users_role|CREATE INDEX idx_users_role ON users(role)",
      "idx_rtables_status|CREATE INDEX idx_rtables_status ON restaurant_tables(status)",
      "idx_shifts_user|CREATE INDEX idx_shifts_user ON shifts(user_id)",
      "idx_shifts_status|CREATE INDEX idx_shifts_status ON shifts(status)",
      "idx_payments_order|CREATE INDEX idx_payments_order ON payments(order_id)",
      "idx_payments_session|CREATE INDEX idx_payments_session ON payments(cashier_session_id)",
      "idx_reservations_date|CREATE INDEX idx_reservations_date ON reservations(date)",
      "idx_delivery_status|CREATE INDEX idx_delivery_status ON delivery_orders(status)",
      "idx_outbox_created|CREATE INDEX idx_outbox_created ON outbox_entries(created_at)",
      "idx_ppg_group|CREATE INDEX idx_ppg_group ON product_printer_groups(group_id)",
      "idx_fiscal_outbox_status|CREATE INDEX idx_fiscal_outbox_status ON "
      "fiscal_outbox_entries(status, created_at)",
      "idx_fiscal_outbox_payment|CREATE INDEX idx_fiscal_outbox_payment ON "
      "fiscal_outbox_entries(payment_id)",
      "idx_pkg_group|CREATE INDEX idx_pkg_group ON product_kds_groups(group_id)",
      "idx_debt_tx_debtor|CREATE INDEX idx_debt_tx_debtor ON debt_transactions(debtor_id, "
      "occurred_at)",
      "idx_debt_tx_session|CREATE INDEX idx_debt_tx_session ON "
      "debt_transactions(cashier_session_id)",
      "idx_debt_tx_payment_unique|CREATE UNIQUE INDEX idx_debt_tx_payment_unique ON "
      "debt_transactions(payment_id) WHERE payment_id IS NOT NULL",
      "idx_cash_movements_session|CREATE INDEX idx_cash_movements_session ON "
      "cash_movements(cashier_session_id)",
      "idx_cash_movements_idempotency|CREATE UNIQUE INDEX idx_cash_movements_idempotency ON "
      "cash_movements(idempotency_key)",
      "idx_rtables_room|CREATE INDEX idx_rtables_room ON restaurant_tables(room_id)",
      "idx_customers_phone|CREATE INDEX idx_customers_phone ON customers(phone)",
      "idx_idempotency_expires|CREATE INDEX idx_idempotency_expires ON "
      "idempotency_keys(expires_at)",
      "idx_status_events_order|CREATE INDEX idx_status_events_order ON "
      "order_status_events(order_id, occurred_at)",
      "idx_status_events_synced|CREATE INDEX idx_status_events_synced ON "
      "order_status_events(synced_at)",
      "idx_outbox_next_attempt|CREATE INDEX idx_outbox_next_attempt ON "
      "outbox_entries(next_attempt_at)",
      "idx_locks_expires|CREATE INDEX idx_locks_expires ON order_locks(expires_at)",
      "idx_outbox_entity|CREATE INDEX idx_outbox_entity ON outbox_entries(entity_type, "
      "entity_id)",
  };
  // Indexes that SQLite makes by itself for primary keys have no SQL text. Asking for rows with
  // SQL leaves them out, so the list holds just the indexes that were created by statement.
  EXPECT_EQ(raw().rows("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                       "NULL ORDER BY rowid"),
            expected);
}

// What the definitions mean to SQLite, tried with plain SQL on the new file;
// each case runs in a savepoint that is rolled back.
TEST_F(NewFile, DefaultsChecksAndKeysBehaveAsDeclared) {
  struct Case {
    const char* what;
    // Run in order; every one but the last must succeed, whatever the case is about.
    std::vector<std::string> statements;
    // Left empty in the cases that expect an error, because it is not run there.
    std::string query;     // its rows joined by ";"
    std::string expected;  // or the error that the last statement must raise
    bool lastFails = false;
  };
  // Some cases need their steps. After ids 1 and 2 are used and 2 is deleted, the next id is 3; a
  // key without AUTOINCREMENT would hand out 2 again. Two order returns may share the key 'k',
  // while cash movements may not. Two debts without a payment are both accepted because the unique
  // index skips NULL; the first debt for 'pay' is accepted too, and the second fails.
  const std::vector<Case> cases = {
      {"fiscal outbox defaults and a fresh id",
       {"INSERT INTO fiscal_outbox_entries (payment_id, operation_type, request_json, created_at, "
        "updated_at) VALUES ('p1', 1, '{}', 1, 1)"},
       "SELECT id, provider, payload_format, status, attempt_count FROM fiscal_outbox_entries",
       "1|RAHMAT|RAHMAT_V1|PENDING|0"},
      {"autoincrement ids are never reused",
       {"INSERT INTO outbox_entries (entity_type, entity_id, operation, payload, created_at) "
        "VALUES ('order', 'a', 'create', '{}', 1)",
        "INSERT INTO outbox_entries (entity_type, entity_id, operation, payload, created_at) "
        "VALUES ('order', 'b', 'create', '{}', 1)",
        "DELETE FROM outbox_entries WHERE id = 2",
        "INSERT INTO outbox_entries (entity_type, entity_id, operation, payload, created_at) "
        "VALUES ('order', 'c', 'create', '{}', 1)"},
       "SELECT id, entity_id, attempts FROM outbox_entries ORDER BY id",
       "1|a|0;3|c|0"},
      {"printer group defaults: kind and the insert time",
       {"INSERT INTO printer_groups (id, name, raw_json) VALUES ('g', 'Bar', '{}')"},
       "SELECT kind, abs(updated_at - CAST(strftime('%s', 'now') AS INTEGER)) <= 5, "
       "typeof(updated_at) FROM printer_groups",
       "items|1|integer"},
      {"recipe defaults",
       {"INSERT INTO recipes (id) VALUES ('r')"},
       "SELECT output_quantity, active, product_id, ingredient_id, output_uom FROM recipes",
       "1.0|1|NULL|NULL|NULL"},
      {"order return defaults",
       {"INSERT INTO order_returns (id, order_id, lines_json, idempotency_key, created_at) "
        "VALUES ('x', 'o', '[]', 'k', 1)",
        "INSERT INTO order_returns (id, order_id, lines_json, idempotency_key, created_at) "
        "VALUES ('y', 'o', '[]', 'k', 1)"},
       "SELECT refund_amount, cash_refund, card_refund, restock, deleted FROM order_returns "
       "ORDER BY id",
       "0.0|0.0|0.0|1|0;0.0|0.0|0.0|1|0"},
      {"aggregator revision starts at 1",
       {"INSERT INTO aggregator_orders (order_id, source, external_id, queued_at, received_at) "
        "VALUES ('o', 'yandexEats', 'e', 1, 1)"},
       "SELECT revision, acked_revision FROM aggregator_orders",
       "1|NULL"},
      {"a boolean column refuses 2",
       {"INSERT INTO session_adoptions (device_id, adopted_session_id, superseded_session_id, "
        "adopted_at, resolved) VALUES ('d', 'a', 'b', 1, 2)"},
       "",
       "CHECK constraint failed: resolved",
       true},
      {"two-column key refuses the same product and group",
       {"INSERT INTO product_kds_groups (product_id, group_id) VALUES ('p1', 'g1')",
        "INSERT INTO product_kds_groups (product_id, group_id) VALUES ('p1', 'g2')",
        "INSERT INTO product_kds_groups (product_id, group_id) VALUES ('p2', 'g1')",
        "INSERT INTO product_kds_groups (product_id, group_id) VALUES ('p1', 'g1')"},
       "",
       "UNIQUE constraint failed: product_kds_groups.product_id, product_kds_groups.group_id",
       true},
      {"cash movements refuse a repeated idempotency key",
       {"INSERT INTO cash_movements (id, device_id, cashier_session_id, movement_type_id, "
        "operation, amount, idempotency_key, occurred_at, created_at, raw_json) VALUES ('1', 'd', "
        "'s', 't', 'in', 5.0, 'k', 1, 1, '{}')",
        "INSERT INTO cash_movements (id, device_id, cashier_session_id, movement_type_id, "
        "operation, amount, idempotency_key, occurred_at, created_at, raw_json) VALUES ('2', 'd', "
        "'s', 't', 'in', 5.0, 'k', 1, 1, '{}')"},
       "",
       "UNIQUE constraint failed: cash_movements.idempotency_key",
       true},
      {"debts take any number of rows without a payment but one per payment",
       {"INSERT INTO debt_transactions (id, device_id, direction, amount, occurred_at, created_at) "
        "VALUES ('1', 'd', 'in', 1.0, 1, 1)",
        "INSERT INTO debt_transactions (id, device_id, direction, amount, occurred_at, created_at) "
        "VALUES ('2', 'd', 'in', 1.0, 1, 1)",
        "INSERT INTO debt_transactions (id, device_id, direction, amount, payment_id, occurred_at, "
        "created_at) VALUES ('3', 'd', 'in', 1.0, 'pay', 1, 1)",
        "INSERT INTO debt_transactions (id, device_id, direction, amount, payment_id, occurred_at, "
        "created_at) VALUES ('4', 'd', 'in', 1.0, 'pay', 1, 1)"},
       "",
       "UNIQUE constraint failed: debt_transactions.payment_id",
       true},
      {"a time column without a default must be given",
       {"INSERT INTO stations (id, name, created_at, raw_json) VALUES ('s', 'Grill', 1, '{}')"},
       "",
       "NOT NULL constraint failed: stations.updated_at",
       true},
  };
  // All cases share one connection and one file, so the savepoint is what keeps a case from seeing
  // the rows of another. The expected ids that start at 1 depend on that.
  RawSqlite db = raw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.exec("SAVEPOINT c");
    // Declared inside the loop, so an error from one case cannot be mistaken for that of the next.
    std::string error;
    for (size_t i = 0; i < c.statements.size(); ++i) {
      try {
        db.exec(c.statements[i]);
      } catch (const std::exception& e) {
        error = e.what();
        // Without this check a mistake in a preparing statement could pass for the expected
        // failure or hide the statement that the case is about.
        EXPECT_EQ(i + 1, c.statements.size()) << "an earlier statement failed: " << error;
        // The remaining statements build on the failed one, so the case ends here.
        break;
      }
    }
    if (c.lastFails) {
      // If no statement failed, the error is still empty and differs from the expected text, so an
      // unexpected success is reported as well.
      EXPECT_EQ(error, c.expected);
    } else {
      EXPECT_EQ(error, "");
      std::string joined;
      // Columns within a row are separated by a bar and rows by a semicolon, so the two outbox
      // rows read "1|a|0;3|c|0".
      for (const auto& row : db.rows(c.query)) joined += (joined.empty() ? "" : ";") + row;
      EXPECT_EQ(joined, c.expected);
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint open, and RELEASE then removes it.
    // Without the second step the savepoints would nest from case to case. A failed constraint
    // undoes its own statement alone, so the savepoint is still there to roll back to.
    db.exec("ROLLBACK TO c; RELEASE c");
  }
}

// An upgrade step adds a column from its definition; the result must be the
// column of a new file, and the rows already there take its default.
class AddColumn : public DbTest {};

TEST_F(AddColumn, GivesTheNewFileColumnAndItsDefaultToExistingRows) {
  struct Case {
    // A reference to a definition that lives outside the case, so the test uses the program's own
    // column list and keeps no copy of it.
    const TableDef& table;
    std::string column;
    // Written as the plain connection prints it: text without quotes, a real with its decimal, and
    // a missing value as NULL.
    std::string existingValue;
  };
  // Covers a text, real, boolean and integer default, and one column that has no default and may
  // be empty. For cloud_lsn the existing row is expected to hold NULL.
  const std::vector<Case> cases = {
      {OrdersTable::instance(), "source", "own"},
      {OrdersTable::instance(), "discount", "0.0"},
      {ProductsTable::instance(), "track_stock", "0"},
      {fiscalOutboxEntriesTable(), "provider", "RAHMAT"},
      {orderReturnsTable(), "card_refund", "0.0"},
      {shiftsTable(), "cloud_lsn", "NULL"},
      {aggregatorOrdersTable(), "revision", "1"},
  };
  // SQLite refuses to add a NOT NULL column unless it comes with a default that is not NULL. The
  // DEFAULT clause is therefore what makes this statement possible, besides filling the old rows.
  EXPECT_EQ(OrdersTable::instance().addColumnSql("source"),
            "ALTER TABLE \"orders\" ADD COLUMN \"source\" TEXT NOT NULL DEFAULT 'own';");

  // The reference: the same table in a new file.
  const auto reference = m_dir.file("new.db");
  // Any query will do; it has the new file opened and its tables created before the file is closed
  // again.
  openAt(reference).customSelect("SELECT 1;").get();
  closeDb();
  // Stays open for the whole loop and serves as the reference for every case.
  RawSqlite newFile(reference);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.tableName() + "." + c.column);
    // The column is part of the file name because orders appears twice, and each case needs a file
    // that does not have its column yet.
    const auto oldFile = m_dir.file(c.table.tableName() + "_" + c.column + ".db");
    {
      // The table as an older file held it, with one row and the version already current.
      RawSqlite old(oldFile);
      // Three texts grow side by side in the loop: the column definitions, the names and the
      // values. Since they come from the current definitions, the old table is today's table
      // without the one column. A key declared for the whole table is not added; the comparison
      // looks at the new column alone.
      std::string create = "CREATE TABLE \"" + c.table.tableName() + "\" (";
      std::string names, values;
      for (const auto& col : c.table.columns()) {
        if (col.name() == c.column) continue;
        // Tests whether a name was already added, not the loop index, so the commas stay right
        // wherever the skipped column stands.
        if (!names.empty()) {
          create += ", ";
          names += ", ";
          values += ", ";
        }
        create += col.definitionSql();
        names += "\"" + col.name() + "\"";
        // Gives every column a value, so no NOT NULL column is left out. The number 1 suits
        // integers, reals and times alike and also passes the CHECK of a boolean column.
        values += col.kind() == ColumnKind::text ? "'x'" : "1";
      }
      old.exec(create + ")");
      old.exec("INSERT INTO \"" + c.table.tableName() + "\" (" + names + ") VALUES (" + values +
               ")");
      // With the current version stamped, opening the file has no upgrade step to run, and the
      // call to addColumn below is what brings the column in.
      old.exec("PRAGMA user_version = 39");
    }
    AppDatabase& db = openAt(oldFile);
    // The column is looked up by name in the table's definition, the one that new files are made
    // from. Waiting for the result matters because the lambda refers to the loop's case.
    db.run([&](Session& s) { s.addColumn(c.table, c.table.column(c.column)); }).get();
    // Closed before the plain connection opens the same file, as with the reference above.
    closeDb();

    RawSqlite upgraded(oldFile);
    // The column's number is left out on purpose. ALTER TABLE appends, so source ends up last in
    // the old file while it is fourth in a new one. The name notnull is quoted because SQLite also
    // knows it as an operator.
    const std::string info =
        "SELECT name, type, \"notnull\", dflt_value, pk FROM "
        "pragma_table_info('" +
        c.table.tableName() + "') WHERE name = '" + c.column + "'";
    EXPECT_EQ(upgraded.rows(info), newFile.rows(info));
    // The table has a single row, inserted before the column existed, so its value can come from
    // nothing but the default.
    EXPECT_EQ(upgraded.scalar("SELECT \"" + c.column + "\" FROM \"" + c.table.tableName() + "\""),
              c.existingValue);
  }
}

}  // namespace
}  // namespace local_db::testing
