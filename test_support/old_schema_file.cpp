/*
 * Builds SQLite files shaped like those of earlier schema versions and fills them with known rows.
 * Three maps give the version in which a table, column or index arrived, and both halves of the
 * work read them: the constructor filters the current definitions through them, and insert filters
 * the values of a row, so the schema and its data agree. The seed rows use the current column
 * names, are built once and are shared by the files of all versions. The schema must exist before
 * rows go in, which the constructor ensures by creating it.
 */
#include "test_support/old_schema_file.h"

#include <map>
#include <stdexcept>

#include "local_db/database/query_filter.h"
#include "local_db/tables/app_schema.h"

namespace local_db::testing {
namespace {

using Since = std::map<std::string, int, std::less<>>;

// A table missing from this map counts as part of the first schema, so a new table needs an entry
// here or it turns up in the files of all versions. The transparent comparator std::less<> lets
// lookUp search by string_view without building a string.
const Since& tablesSince() {
  static const Since since = {
      {"rooms", 2},
      {"stations", 2},
      {"customers", 2},
      {"idempotency_keys", 2},
      {"order_status_events", 2},
      {"order_locks", 2},
      {"product_printer_groups", 5},
      {"printer_groups", 6},
      {"kitchen_cancellations", 7},
      {"fiscal_outbox_entries", 8},
      {"kds_groups", 9},
      {"product_kds_groups", 9},
      {"reconciliation_state", 10},
      {"session_adoptions", 13},
      {"order_number_sequences", 15},
      {"markings", 16},
      {"debt_transactions", 21},
      {"cash_movements", 22},
      {"cash_movement_types", 23},
      {"kds_stop_acks", 28},
      {"recipes", 29},
      {"recipe_items", 29},
      {"ingredients", 29},
      {"aggregator_orders", 31},
      {"combos", 33},
      {"order_returns", 34},
      {"payment_method_options", 39},
  };
  return since;
}

// "table.column" of every column that joined an existing table.
const Since& columnsSince() {
  // A column that came with its own table needs no entry, because columnSince also looks at the
  // table. An entry is for the gap between the two: kitchen_cancellations dates from 7 and its
  // reason from 14, so files at 7 to 13 have the table without that column.
  static const Since since = {
      {"orders.version", 2},
      {"orders.cloud_lsn", 2},
      {"orders.reconciled_at", 11},
      {"orders.cashier_session_id", 12},
      {"orders.discount", 24},
      {"orders.source", 30},
      {"orders.waiter_id", 36},
      {"restaurant_tables.room_id", 2},
      {"restaurant_tables.version", 2},
      {"restaurant_tables.cloud_lsn", 2},
      {"shifts.version", 2},
      {"shifts.cloud_lsn", 2},
      {"outbox_entries.idempotency_key", 2},
      {"outbox_entries.next_attempt_at", 2},
      {"outbox_entries.dependency_type", 4},
      {"outbox_entries.dependency_id", 4},
      {"outbox_entries.dead_lettered_at", 4},
      {"outbox_entries.dead_letter_reason", 4},
      {"users.pin_hash", 3},
      {"users.pin_updated_at", 3},
      {"users.pin_lookup", 19},
      {"payments.cloud_lsn", 10},
      {"payments.cashier_session_id", 12},
      {"kitchen_cancellations.reason", 14},
      {"kitchen_cancellations.weight", 20},
      {"kitchen_cancellations.printed_at", 27},
      {"kitchen_cancellations.kds_acked_at", 27},
      {"products.stock", 17},
      {"products.track_stock", 17},
      {"products.cloud_stock_last_seen", 17},
      {"products.cloud_stock_adjusted_at", 37},
      {"fiscal_outbox_entries.provider", 18},
      {"fiscal_outbox_entries.payload_format", 18},
      {"fiscal_outbox_entries.submission_token", 18},
      {"aggregator_orders.revision", 32},
      {"aggregator_orders.acked_revision", 32},
      {"order_returns.cash_refund", 35},
      {"order_returns.card_refund", 35},
  };
  return since;
}

// The creation indexes that did not come with the first schema.
const Since& indexesSince() {
  // An index is looked up by its name alone, without regard to the table it covers. Its number
  // must therefore not be lower than that of the table, or the constructor would try to create it
  // on a table that the file lacks.
  static const Since since = {
      {"idx_rtables_room", 2},
      {"idx_customers_phone", 2},
      {"idx_idempotency_expires", 2},
      {"idx_status_events_order", 2},
      {"idx_status_events_synced", 2},
      {"idx_outbox_next_attempt", 2},
      {"idx_locks_expires", 2},
      {"idx_ppg_group", 5},
      {"idx_fiscal_outbox_status", 8},
      {"idx_fiscal_outbox_payment", 8},
      {"idx_pkg_group", 9},
      {"idx_debt_tx_debtor", 21},
      {"idx_debt_tx_session", 21},
      {"idx_debt_tx_payment_unique", 21},
      {"idx_cash_movements_session", 22},
      {"idx_cash_movements_idempotency", 22},
      {"idx_orders_session", 25},
      {"idx_payments_session", 25},
  };
  return since;
}

// A name that is not in the map gives 1 and no error, so a misspelt key is not noticed here.
int lookUp(const Since& since, std::string_view name) {
  const auto it = since.find(name);
  return it == since.end() ? 1 : it->second;
}

// The table's creation statement as a build at `version` wrote it.
std::string createTableAt(const TableDef& table, int version) {
  std::string sql = "CREATE TABLE " + quotedName(table.tableName()) + " (";
  bool first = true;
  for (const ColumnDef& column : table.columns()) {
    // Later columns are left out and the rest keep their current order. The separator depends on a
    // flag and not on the position, since the first column of the table may itself be skipped.
    if (columnSince(table.tableName(), column.name()) > version) continue;
    if (!first) sql += ", ";
    first = false;
    sql += column.definitionSql();
  }
  // The key columns are not filtered by version, so each of them must be as old as its table;
  // SQLite refuses a key over a column that the statement does not define. With an empty list no
  // clause is written.
  if (!table.primaryKey().empty()) {
    sql += ", PRIMARY KEY (";
    for (size_t i = 0; i < table.primaryKey().size(); ++i) {
      if (i > 0) sql += ", ";
      sql += quotedName(table.primaryKey()[i]);
    }
    sql += ')';
  }
  return sql + ");";
}

// A plain value of the column's kind, unlike its default where it has one.
SqlValue plainValue(const TableDef& table, const ColumnDef& column) {
  switch (column.kind()) {
    case ColumnKind::text:
      // The text names its own table and column, so a value that ends up in the wrong place after
      // an upgrade shows where it came from.
      return SqlValue(table.tableName() + "." + column.name());
    case ColumnKind::integer:
      return SqlValue(7);
    case ColumnKind::real:
      return SqlValue(2.5);
    case ColumnKind::boolean:
      // A default of 1 gives 0; a default of 0, or none, gives 1. A column that was reset to its
      // default can thus be told from one that kept its value.
      return SqlValue(column.defaultSql() == std::optional<std::string>("1") ? 0 : 1);
    case ColumnKind::time:
      return SqlValue(1'700'000'000);
  }
  return {};
}

// Fills the columns of the current schema whatever their age; insert drops the ones that a version
// lacks. The autoincrement column is given a fixed 1, so that the row can be found again by its
// key.
SeedRow plainRow(const TableDef& table) {
  SeedRow row{table.tableName(), {}};
  for (const ColumnDef& column : table.columns()) {
    row.values.emplace_back(column.name(),
                            column.isAutoIncrement() ? SqlValue(1) : plainValue(table, column));
  }
  return row;
}

// A fixed time keeps the rows the same from run to run. It is in seconds; the first outbox row
// holds the same moment in milliseconds, with 123 added.
constexpr int64_t kCreated = 1'700'000'000;

// The entity id follows from the row id, so 3 gives "o-3". The extra values go after the fixed
// ones and do not replace them: for a column named twice, SeedRow::find would return the fixed
// value.
SeedRow outbox(int64_t id, std::vector<std::pair<std::string, SqlValue>> values) {
  SeedRow row{"outbox_entries",
              {{"id", id},
               {"entity_type", "order"},
               {"entity_id", "o-" + std::to_string(id)},
               {"operation", "update"},
               {"payload", "{}"}}};
  for (auto& v : values) row.values.push_back(std::move(v));
  return row;
}

// The discount and waiter_id columns are not set here, and any such values stand in rawJson alone.
// After an upgrade, a value from the JSON in one of those columns shows that the backfill ran.
SeedRow order(const std::string& id, std::string rawJson, bool deleted = false) {
  return {"orders",
          {{"id", id},
           {"device_id", "till-1"},
           {"order_type", "dineIn"},
           {"status", "confirmed"},
           {"total", 120.0},
           {"created_at", kCreated},
           {"updated_at", kCreated + 60},
           {"deleted", deleted},
           {"raw_json", std::move(rawJson)}}};
}

// `roomIdEntry` is the JSON text of the "roomId" entry, or empty for none.
std::string tableJson(const std::string& id, int number, const std::string& section,
                      const std::string& roomIdEntry) {
  // The strings are pasted in without escaping, so an id or section must hold no quote or
  // backslash. roomIdEntry brings its own quotes: null is passed as the four letters, a room as
  // "r-5" with the quotes, and an empty string drops the key altogether.
  std::string json = R"({"id":")" + id + R"(","deviceId":"till-1",)";
  if (!roomIdEntry.empty()) json += R"("roomId":)" + roomIdEntry + ",";
  json += R"("number":)" + std::to_string(number) + R"(,"section":")" + section +
          R"(","capacity":4,"status":"free","createdAt":"2025-03-01T09:00:00.000Z",)"
          R"("updatedAt":"2025-03-01T09:05:00.000Z"})";
  return json;
}

SeedRow restaurantTable(const std::string& id, SqlValue number, const std::string& section,
                        SqlValue roomIdColumn, std::string rawJson, bool deleted = false) {
  // The columns disagree with tableJson on purpose of comparison: status is "occupied" here and
  // "free" there, and the times differ too. A test can tell from the result which side a rewrite
  // took its value from. The number is an SqlValue so that a row can hold text in it.
  return {"restaurant_tables",
          {{"id", id},
           {"device_id", "till-1"},
           {"room_id", std::move(roomIdColumn)},
           {"number", std::move(number)},
           {"section", section},
           {"status", "occupied"},
           {"version", 5},
           {"cloud_lsn", 99},
           {"created_at", kCreated},
           {"updated_at", kCreated},
           {"deleted", deleted},
           {"raw_json", std::move(rawJson)}}};
}

std::vector<SeedRow> makeSeedRows() {
  // Outbox row 3 has a time on each side of the boundary, 100'000'000'000 and 99'999'999'999, and
  // rows 3, 5 and 4 step the attempts through 25, 26 and 30. Among the orders, o-broken lacks its
  // closing brace and does not parse, while o-array is valid JSON whose top level is not an
  // object. Changing a value here can move a row out of the case it stands for.
  std::vector<SeedRow> rows = {
      // Outbox repair: times in milliseconds and in seconds, the boundary, the attempts cap.
      outbox(1, {{"created_at", int64_t{1'700'000'000'123}},
                 {"next_attempt_at", int64_t{1'700'000'060'999}},
                 {"attempts", 0}}),
      outbox(2, {{"created_at", kCreated},
                 {"next_attempt_at", kCreated + 60},
                 {"dead_lettered_at", kCreated + 100},
                 {"dead_letter_reason", "cancelled by hand"},
                 {"attempts", 3}}),
      outbox(3, {{"created_at", int64_t{100'000'000'000}},
                 {"next_attempt_at", int64_t{99'999'999'999}},
                 {"attempts", 25},
                 {"last_error", "timeout"}}),
      outbox(4, {{"created_at", kCreated}, {"attempts", 30}}),
      outbox(5, {{"created_at", kCreated}, {"attempts", 26}, {"last_error", "HTTP 503"}}),
      outbox(6, {{"created_at", kCreated},
                 {"attempts", 40},
                 {"last_error", "late"},
                 {"dead_lettered_at", int64_t{1'700'000'300'000}},
                 {"dead_letter_reason", "gave up"}}),
      // Discount and waiter backfills.
      order("o-discount", R"({"id":"o-discount","discount":15.5})"),
      order("o-int-discount", R"({"id":"o-int-discount","discount":20})"),
      order("o-zero-discount", R"({"id":"o-zero-discount","discount":0})"),
      order("o-null-discount", R"({"id":"o-null-discount","discount":null,"waiterId":null})"),
      order("o-text-discount", R"({"id":"o-text-discount","discount":"15"})"),
      order("o-broken", R"({"id":"o-broken","discount":15.5,"waiterId":"w-1")"),
      order("o-array", R"([{"discount":15.5,"waiterId":"w-1"}])"),
      order("o-deleted", R"({"id":"o-deleted","discount":7.25,"waiterId":"w-9"})", true),
      order("o-waiter-blanks", "{\"id\":\"o-waiter-blanks\",\"waiterId\":\"  w-7 \\t\"}"),
      order("o-waiter-unicode", "{\"id\":\"o-waiter-unicode\",\"waiterId\":\"\\ufeffw-8\\u3000\"}"),
      order("o-waiter-empty", R"({"id":"o-waiter-empty","waiterId":""})"),
      order("o-waiter-blank", R"({"id":"o-waiter-blank","waiterId":"   "})"),
      order("o-waiter-number", R"({"id":"o-waiter-number","waiterId":5,"discount":3.5})"),
      // Restaurant-table JSON rewrite.
      restaurantTable("t-room-col", 1, "Hall", "r-1", tableJson("t-room-col", 1, "Hall", "")),
      restaurantTable("t-section", 2, "B2", nullptr, tableJson("t-section", 2, "B2", "null")),
      restaurantTable("t-own-room", 3, "Hall", "r-1",
                      tableJson("t-own-room", 3, "Hall", R"("r-5")")),
      restaurantTable("t-empty-room", 4, "Hall", "r-1",
                      tableJson("t-empty-room", 4, "Hall", R"("")")),
      restaurantTable("t-deleted", 5, "Patio", nullptr, tableJson("t-deleted", 5, "Patio", ""),
                      true),
      restaurantTable("t-broken", 6, "Hall", nullptr, R"({"id":"t-broken","number":6)"),
      restaurantTable("t-no-section", 7, "Hall", nullptr,
                      R"({"id":"t-no-section","deviceId":"till-1","number":7,"capacity":4,)"
                      R"("createdAt":"2025-03-01T09:00:00.000Z",)"
                      R"("updatedAt":"2025-03-01T09:05:00.000Z"})"),
      // A number column that other software filled with text.
      restaurantTable("t-bad-number", "x", "Hall", nullptr,
                      tableJson("t-bad-number", 8, "Hall", "")),
      // Aggregator fill: acked before revisions were kept, and not acked.
      {"aggregator_orders",
       {{"order_id", "a-acked"},
        {"source", "uzum"},
        {"external_id", "x-1"},
        {"queued_at", kCreated},
        {"received_at", kCreated},
        {"acked_at", kCreated + 30},
        {"revision", 3}}},
      {"aggregator_orders",
       {{"order_id", "a-open"},
        {"source", "uzum"},
        {"external_id", "x-2"},
        {"queued_at", kCreated},
        {"received_at", kCreated},
        {"revision", 2}}},
      // Columns that arrive with defaults.
      {"fiscal_outbox_entries",
       {{"id", 1},
        {"payment_id", "pay-1"},
        {"operation_type", 1},
        {"request_json", "{}"},
        {"provider", "PROVIDER_B"},
        {"payload_format", "FORMAT_B"},
        {"submission_token", "token-1"},
        {"status", "SENT"},
        {"created_at", kCreated},
        {"updated_at", kCreated}}},
      {"order_returns",
       {{"id", "ret-1"},
        {"order_id", "o-discount"},
        {"lines_json", "[]"},
        {"refund_amount", 2000.0},
        {"cash_refund", 1500.0},
        {"card_refund", 500.0},
        {"idempotency_key", "k-1"},
        {"created_at", kCreated}}},
      {"products",
       {{"id", "p-1"},
        {"device_id", "till-1"},
        {"name", "Plov"},
        {"category_id", "c-1"},
        {"price", 35000.0},
        {"created_at", kCreated},
        {"updated_at", kCreated},
        {"raw_json", R"({"id":"p-1"})"},
        {"stock", 12.0},
        {"track_stock", true},
        {"cloud_stock_last_seen", 10.0},
        {"cloud_stock_adjusted_at", kCreated}}},
  };
  // A table without a row of its own above gets one plain row, so a table added to the schema is
  // seeded without a change here. A table that has handmade rows gets no plain one.
  for (const TableDef* table : allSchemaEntities()) {
    bool seeded = false;
    for (const SeedRow& row : rows) seeded = seeded || row.table == table->tableName();
    if (!seeded) rows.push_back(plainRow(*table));
  }
  return rows;
}

}  // namespace

// insert relies on the throw and calls this before it asks for the version, because lookUp would
// take an unknown table for one of version 1.
const TableDef& tableNamed(std::string_view name) {
  for (const TableDef* table : allSchemaEntities()) {
    if (table->tableName() == name) return *table;
  }
  throw std::invalid_argument("no table " + std::string(name));
}

int tableSince(std::string_view table) {
  return lookUp(tablesSince(), table);
}

int columnSince(std::string_view table, std::string_view column) {
  const int own = lookUp(columnsSince(), std::string(table) + "." + std::string(column));
  // The later of the two wins. orders.discount gives max(24, 1) = 24, and a column of markings
  // without an entry gives max(1, 16) = 16.
  return std::max(own, tableSince(table));
}

int indexSince(std::string_view index) {
  return lookUp(indexesSince(), index);
}

// A null pointer means that the row does not name the column; a column held with an SQL null still
// gives a pointer. The pointer goes into values and is good only until that vector changes.
const SqlValue* SeedRow::find(std::string_view column) const {
  for (const auto& [name, value] : values) {
    if (name == column) return &value;
  }
  return nullptr;
}

const std::vector<SeedRow>& seedRows() {
  // Built on the first call and kept until the program ends, so references and pointers into the
  // rows stay valid between tests.
  static const std::vector<SeedRow> rows = makeSeedRows();
  return rows;
}

std::vector<std::string> keyColumns(const TableDef& table) {
  // A declared key wins over an autoincrement column. A table with neither throws, since its rows
  // could not be matched.
  if (!table.primaryKey().empty()) return table.primaryKey();
  for (const ColumnDef& column : table.columns()) {
    if (column.isAutoIncrement()) return {column.name()};
  }
  throw std::invalid_argument("table " + table.tableName() + " has no key");
}

OldSchemaFile::OldSchemaFile(const std::filesystem::path& file, int version)
    : m_version(version), m_connection(file, {}) {
  // The maps go up to 39, so a file at 38 still lacks at least payment_method_options.
  if (version < 1 || version > 38) throw std::invalid_argument("no old schema at that version");
  // One transaction covers the schema and its version number, so a failing statement leaves no
  // half-made schema behind. The statements have no IF NOT EXISTS, so the file must not hold these
  // tables yet.
  inTransaction([&] {
    for (const TableDef* table : allSchemaEntities()) {
      if (tableSince(table->tableName()) <= version) {
        m_connection.execute(createTableAt(*table, version));
      }
    }
    // Indexes come after the tables, because SQLite creates an index only on a table that exists.
    for (const IndexDef& index : creationIndexes()) {
      if (indexSince(index.name) <= version) m_connection.execute(index.sql);
    }
    m_connection.execute("PRAGMA user_version = " + std::to_string(version) + ";");
  });
}

void OldSchemaFile::insert(const SeedRow& row) {
  const TableDef& table = tableNamed(row.table);
  if (tableSince(row.table) > m_version) return;
  std::string columns;
  std::string marks;
  SqlArgs args;
  for (const auto& [column, value] : row.values) {
    static_cast<void>(table.column(column));  // a misspelt seed column fails here
    // With the products row at version 17, stock and track_stock stay and cloud_stock_adjusted_at,
    // from 37, is left out. The name check stands before this test so that it also covers columns
    // the version lacks.
    if (columnSince(row.table, column) > m_version) continue;
    // The test is on args and not on the position in the row, because columns before this one may
    // have been skipped.
    if (!args.empty()) {
      columns += ", ";
      marks += ", ";
    }
    columns += quotedName(column);
    marks += "?";
    args.push_back(value);
  }
  // Names go into the text quoted and values are bound, so JSON with quotes in it needs no
  // escaping.
  m_connection.execute(
      "INSERT INTO " + quotedName(row.table) + " (" + columns + ") VALUES (" + marks + ");", args);
}

void OldSchemaFile::insertSeedRows() {
  inTransaction([&] {
    for (const SeedRow& row : seedRows()) insert(row);
  });
}

// SQLite does not nest BEGIN, so the body must not call this or insertSeedRows. It may call
// insert, which opens no transaction. An exception from the body undoes its writes and then goes
// on to the caller.
void OldSchemaFile::inTransaction(const std::function<void()>& body) {
  m_connection.execute("BEGIN;");
  try {
    body();
  } catch (...) {
    m_connection.execute("ROLLBACK;");
    throw;
  }
  m_connection.execute("COMMIT;");
}

void writeSeededFile(const std::filesystem::path& file, int version) {
  // The temporary object ends with this statement and its connection with it, before the caller
  // opens the file.
  OldSchemaFile(file, version).insertSeedRows();
}

}  // namespace local_db::testing
