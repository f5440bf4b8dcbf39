// A batch of 10,000 orders written through the query layer, beside a bare
// prepared-statement loop in one transaction over the same rows and columns.
// The figure that counts is the ratio of the two.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "local_db/database/app_database.h"
#include "local_db/database/database_connection.h"
#include "local_db/tables/orders_table.h"
#include "test_support/manual_executor.h"
#include "test_support/temp_dir.h"

namespace {

using core::DateTime;

constexpr int kRows = 10'000;

// The columns an order write fills (the row's sync columns are left to their defaults).
struct PlainOrder {
  std::string id;
  std::string deviceId;
  std::string orderType;
  std::string source;
  std::string status;
  // An empty optional reaches the table as NULL.
  std::optional<std::string> tableId;
  std::optional<std::string> customerPhone;
  std::optional<std::string> cashierSessionId;
  std::optional<std::string> waiterId;
  double total;
  double discount;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;
  std::string rawJson;
};

// Built on the first call and kept until exit. Row 0 is a takeaway with no table, total 12.5 and
// discount 5; row 1 is dine-in at table-1 with waiter-1, total 25 and no discount.
const std::vector<PlainOrder>& orders() {
  static const std::vector<PlainOrder> rows = [] {
    std::vector<PlainOrder> out;
    const DateTime start = DateTime::local(2025, 3, 5, 9, 0, 0);
    for (int i = 0; i < kRows; ++i) {
      const std::string id = "order-" + std::to_string(i);
      // Orders are seven seconds apart, so row 9,999 comes 19 h 26 min 33 s after the first.
      const DateTime created = start.add(std::chrono::seconds(i * 7));
      out.push_back(PlainOrder{
          id, "till-1", i % 3 == 0 ? "takeaway" : "dineIn", "own", "confirmed",
          i % 3 == 0 ? std::nullopt : std::optional<std::string>("table-" + std::to_string(i % 40)),
          std::nullopt, "session-42", "waiter-" + std::to_string(i % 9), 12.5 * (i % 50 + 1),
          i % 10 == 0 ? 5.0 : 0.0, created, created.add(std::chrono::minutes(3)), std::nullopt,
          "{\"id\":\"" + id +
              "\",\"status\":\"confirmed\",\"items\":[{\"productId\":\"p-17\",\"quantity\":2,"
              "\"price\":25000.0},{\"productId\":\"p-3\",\"quantity\":1,\"price\":12000.0}],"
              "\"total\":62000.0}"});
    }
    return out;
  }();
  return rows;
}

// insert takes seven columns and copyWith the other eight, which together are the fifteen columns
// of the bare INSERT below. A column added on one side has to be added on the other, or the two
// benchmarks no longer write the same data.
local_db::OrdersCompanion companionOf(const PlainOrder& o) {
  return local_db::OrdersCompanion::insert(o.id, o.deviceId, o.orderType, o.status, o.createdAt,
                                           o.updatedAt, o.rawJson)
      .copyWith({.source = o.source,
                 .tableId = o.tableId,
                 .customerPhone = o.customerPhone,
                 .cashierSessionId = o.cashierSessionId,
                 .waiterId = o.waiterId,
                 .total = o.total,
                 .discount = o.discount,
                 .syncedAt = o.syncedAt});
}

// A successful step returns SQLITE_ROW or SQLITE_DONE rather than SQLITE_OK, so all three pass.
// The message belongs to the connection's latest failure, so call this straight after the call it
// checks.
void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
}

// The texts live in `orders()` for the whole run, so SQLite need not copy them.
void bindText(sqlite3_stmt* s, int i, const std::string& v) {
  // The length is given, so no terminator is searched for. Only the pointer is kept: a temporary
  // string passed here would be gone by the time the statement is stepped.
  sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

// NULL has to be bound explicitly, because bindings survive sqlite3_reset. Without it row 3, a
// takeaway, would be stored with row 2's "table-2".
void bindText(sqlite3_stmt* s, int i, const std::optional<std::string>& v) {
  if (v) {
    bindText(s, i, *v);
  } else {
    sqlite3_bind_null(s, i);
  }
}

// A count(*) query returns exactly one row, so one step is enough. The value is read before the
// statement is finalized, which ends access to it.
int64_t rowCount(sqlite3* db) {
  sqlite3_stmt* count = nullptr;
  check(sqlite3_prepare_v2(db, "SELECT count(*) FROM orders", -1, &count, nullptr), db);
  check(sqlite3_step(count), db);
  const int64_t n = sqlite3_column_int64(count, 0);
  sqlite3_finalize(count);
  return n;
}

// Both benchmarks start from a file the layer made and closed.
void makeSchemaFile(const std::filesystem::path& file) {
  // The executor is declared before the database, which holds a pointer to it, and so is destroyed
  // after it.
  test_support::ManualExecutor executor;
  local_db::AppDatabase db(std::make_unique<local_db::DatabaseConnection>(
      local_db::DatabaseConnection::Options{file, &executor, {}}));
  // The empty job is there to be waited for: once it has run, the file has been opened and has its
  // schema.
  db.run([](local_db::Session&) {}).get();
}

void BM_LayerBatchInsert(benchmark::State& state) {
  test_support::TempDir dir;
  makeSchemaFile(dir.file("cashier.db"));
  test_support::ManualExecutor executor;
  local_db::AppDatabase db(std::make_unique<local_db::DatabaseConnection>(
      local_db::DatabaseConnection::Options{dir.file("cashier.db"), &executor, {}}));
  std::vector<local_db::OrdersCompanion> companions;
  // Converted before the loop, so building the companions is not part of the figure.
  for (const auto& o : orders()) companions.push_back(companionOf(o));

  for (auto _ : state) {
    state.PauseTiming();
    // Empties the table off the clock, so each pass inserts 10,000 new rows instead of replacing
    // old ones.
    db.deleteAll(db.orders()).get();
    state.ResumeTiming();

    // A new batch for each pass, since the last one was moved into db.batch.
    local_db::WriteBatch batch;
    batch.insertAll(companions);
    db.batch(std::move(batch)).get();
  }
  const auto rows = db.customSelect("SELECT count(*) AS n FROM orders;").get();
  if (rows.at(0).read<int64_t>("n") != kRows) state.SkipWithError("not every row was written");
  state.SetItemsProcessed(state.iterations() * kRows);
}
// The writing happens on the database worker, so this thread's CPU time would miss most of it;
// wall time covers both threads.
BENCHMARK(BM_LayerBatchInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BarePreparedStatementLoop(benchmark::State& state) {
  test_support::TempDir dir;
  makeSchemaFile(dir.file("cashier.db"));
  sqlite3* db = nullptr;
  check(sqlite3_open(dir.file("cashier.db").c_str(), &db), db);
  // WAL mode is stored in the file, but the synchronous setting belongs to a connection and has to
  // be made on this one.
  check(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr,
                     nullptr, nullptr),
        db);
  sqlite3_stmt* insert = nullptr;
  // Prepared once for all passes. The bind numbers below start at 1 and follow this column list,
  // so a change in its order must be made in both places.
  check(sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO orders (id, device_id, order_type, source, "
                           "status, table_id, customer_phone, cashier_session_id, waiter_id, "
                           "total, discount, created_at, updated_at, synced_at, raw_json) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr),
        db);

  for (auto _ : state) {
    state.PauseTiming();
    check(sqlite3_exec(db, "DELETE FROM orders", nullptr, nullptr, nullptr), db);
    state.ResumeTiming();

    // One transaction for the whole batch means one commit instead of 10,000. IMMEDIATE takes the
    // write lock here rather than at the first insert.
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    for (const auto& o : orders()) {
      bindText(insert, 1, o.id);
      bindText(insert, 2, o.deviceId);
      bindText(insert, 3, o.orderType);
      bindText(insert, 4, o.source);
      bindText(insert, 5, o.status);
      bindText(insert, 6, o.tableId);
      bindText(insert, 7, o.customerPhone);
      bindText(insert, 8, o.cashierSessionId);
      bindText(insert, 9, o.waiterId);
      sqlite3_bind_double(insert, 10, o.total);
      sqlite3_bind_double(insert, 11, o.discount);
      // Times are stored as whole seconds.
      sqlite3_bind_int64(insert, 12, o.createdAt.secondsSinceEpoch());
      sqlite3_bind_int64(insert, 13, o.updatedAt.secondsSinceEpoch());
      if (o.syncedAt) {
        sqlite3_bind_int64(insert, 14, o.syncedAt->secondsSinceEpoch());
      } else {
        sqlite3_bind_null(insert, 14);
      }
      bindText(insert, 15, o.rawJson);
      check(sqlite3_step(insert), db);
      // A stepped statement refuses new bindings until it is reset, so the next row depends on
      // this call.
      sqlite3_reset(insert);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  }
  if (rowCount(db) != kRows) state.SkipWithError("not every row was written");
  state.SetItemsProcessed(state.iterations() * kRows);
  // Finalize comes first: sqlite3_close refuses to close a connection that still has a live
  // statement.
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
BENCHMARK(BM_BarePreparedStatementLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
