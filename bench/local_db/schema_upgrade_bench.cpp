// Opening a version-1 file with 10,000 orders and 2,000 outbox entries, which
// runs all 38 upgrade steps on the worker, beside a bare SQLite pass that does
// only the upgrade's data work on the same file: the two order columns added
// and backfilled from each order's JSON, and the outbox repair. The ratio of
// the two is what counts; the upgrade must stay well under 5 s.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "core/utils/text.h"
#include "local_db/database/app_database.h"
#include "local_db/database/database_connection.h"
#include "test_support/manual_executor.h"
#include "test_support/old_schema_file.h"
#include "test_support/temp_dir.h"

namespace {

using local_db::SqlValue;
using local_db::testing::OldSchemaFile;
using local_db::testing::SeedRow;

constexpr int kOrders = 10'000;
constexpr int kOutboxEntries = 2'000;
constexpr int kTables = 60;

// Two members are optional, so that the backfill meets rows with and without them. Order 0 has a
// discount of 1.5 and no waiter, order 1 a waiter and no discount, order 3 neither, and order 4
// both, with a discount of 5.5. The total is 2 x 35000 + 5000 + 3 x 4000 = 87000, the same as the
// total column.
std::string orderJson(int i) {
  const std::string id = "order-" + std::to_string(i);
  std::string json = R"({"id":")" + id +
                     R"(","deviceId":"till-1","orderType":"dineIn","status":"confirmed",)"
                     R"("items":[{"productId":"p-17","name":"Plov","quantity":2,"price":35000.0},)"
                     R"({"productId":"p-3","name":"Choy","quantity":1,"price":5000.0},)"
                     R"({"productId":"p-40","name":"Non","quantity":3,"price":4000.0}],)"
                     R"("total":87000.0,"createdAt":"2025-03-05T09:00:00.000Z")";
  if (i % 4 == 0) json += R"(,"discount":)" + std::to_string(i % 7 + 1) + ".5";
  // The spaces around the id are deliberate input for the trimming step: " waiter-1 " has to end
  // up as "waiter-1".
  if (i % 3 != 0) json += R"(,"waiterId":" waiter-)" + std::to_string(i % 9) + R"( ")";
  return json + "}";
}

// The version-1 file every run starts from, written once.
const std::filesystem::path& versionOneFile() {
  // Declared before `file`, since the lambda uses it, and kept until exit so the file is there for
  // every copy.
  static test_support::TempDir dir;
  static const std::filesystem::path file = [] {
    const auto path = dir.file("v1.db");
    OldSchemaFile old(path, 1);
    // All 12,060 rows go in as one transaction, which saves a commit per row.
    old.inTransaction([&] {
      for (int i = 0; i < kOrders; ++i) {
        // No discount or waiter column is given: version 1 has neither, and their values exist
        // only inside raw_json until an upgrade copies them out.
        old.insert({"orders",
                    {{"id", "order-" + std::to_string(i)},
                     {"device_id", "till-1"},
                     {"order_type", "dineIn"},
                     {"status", "confirmed"},
                     {"table_id", "t-" + std::to_string(i % kTables)},
                     {"total", 87000.0},
                     {"created_at", 1'741'165'200 + i * 7},
                     {"updated_at", 1'741'165'380 + i * 7},
                     {"raw_json", orderJson(i)}}});
      }
      for (int i = 0; i < kOutboxEntries; ++i) {
        // Half of them from the builds that stored milliseconds; some past the cap.
        const int64_t created = int64_t{1'741'165'200} + i;
        // Entry 0 is stored as 1741165200000 and entry 1 as 1741165201, so only the even ones need
        // dividing. Every fiftieth entry has 30 attempts, 40 rows in all, and the others have 0 to
        // 4. Four entries in five have a NULL last_error.
        old.insert({"outbox_entries",
                    {{"entity_type", "order"},
                     {"entity_id", "order-" + std::to_string(i)},
                     {"operation", "update"},
                     {"payload", orderJson(i)},
                     {"created_at", i % 2 == 0 ? created * 1000 : created},
                     {"attempts", i % 50 == 0 ? 30 : i % 5},
                     {"last_error", i % 5 == 0 ? SqlValue("HTTP 503") : SqlValue()}}});
      }
      // Makes t-0 to t-59, the ids that the orders' table_id values cycle through.
      for (int i = 0; i < kTables; ++i) {
        const std::string id = "t-" + std::to_string(i);
        old.insert({"restaurant_tables",
                    {{"id", id},
                     {"device_id", "till-1"},
                     {"number", i + 1},
                     {"section", "Hall"},
                     {"status", "free"},
                     {"created_at", 1'741'165'200},
                     {"updated_at", 1'741'165'200},
                     {"raw_json", R"({"id":")" + id + R"(","deviceId":"till-1","number":)" +
                                      std::to_string(i + 1) +
                                      R"(,"section":"Hall","capacity":4,"status":"free",)"
                                      R"("createdAt":"2025-03-01T09:00:00.000Z",)"
                                      R"("updatedAt":"2025-03-01T09:00:00.000Z"})"}}});
      }
    });
    return path;
  }();
  return file;
}

// A fresh copy of the version-1 file for one run; not timed.
std::filesystem::path freshCopy(const test_support::TempDir& dir) {
  const auto path = dir.file("cashier.db");
  // copy_file fails when its target exists, so the file of the pass before goes first. Removing a
  // file that isn't there is no error, which covers the first pass.
  std::filesystem::remove(path);
  // A log left from the pass before belongs to the old database; beside a new copy, SQLite could
  // take it for that copy's own.
  std::filesystem::remove(dir.file("cashier.db-wal"));
  std::filesystem::remove(dir.file("cashier.db-shm"));
  std::filesystem::copy_file(versionOneFile(), path);
  return path;
}

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
}

void BM_UpgradeFromVersionOne(benchmark::State& state) {
  test_support::TempDir dir;
  test_support::ManualExecutor executor;
  for (auto _ : state) {
    state.PauseTiming();
    // The first call also writes the version-1 file, which the pause keeps off the clock.
    const auto path = freshCopy(dir);
    state.ResumeTiming();

    auto db =
        std::make_unique<local_db::AppDatabase>(std::make_unique<local_db::DatabaseConnection>(
            local_db::DatabaseConnection::Options{path, &executor, {}}));
    // Waiting for an answer from the opened database makes sure the upgrade has finished before
    // the clock stops, and gives the version to check.
    const auto version = db->customSelect("PRAGMA user_version;").get();
    // Closing checkpoints the log into the file, as the bare pass's close does.
    db.reset();
    // Version 1 plus 38 steps is 39.
    if (version.at(0).read<int64_t>("user_version") != 39) state.SkipWithError("not upgraded");
  }
  state.SetItemsProcessed(state.iterations() * (kOrders + kOutboxEntries));
}
BENCHMARK(BM_UpgradeFromVersionOne)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same data work as bare SQLite calls in one transaction.
void backfill(sqlite3* db, const char* member, const char* update, bool discount) {
  // Collects all the values first and writes them after the select is finalized, so the scan never
  // runs over rows that are being updated. `discount` chooses the kind of value, so one call fills
  // just one of the two lists.
  sqlite3_stmt* select = nullptr;
  check(sqlite3_prepare_v2(db, "SELECT id, raw_json FROM orders", -1, &select, nullptr), db);
  std::vector<std::pair<std::string, std::string>> texts;  // id, value
  std::vector<std::pair<std::string, double>> numbers;
  while (sqlite3_step(select) == SQLITE_ROW) {
    // Both pointers last only until the next step, which is why the lists below store std::string
    // copies of the id.
    const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    const auto json = core::parseJsonOrDiscarded(raw);
    // Text that is not a JSON object skips its row and leaves the column at its default; it does
    // not stop the pass.
    if (!json.is_object()) continue;
    const auto it = json.find(member);
    if (it == json.end()) continue;
    // A discount of 0 needs no write, since the new column already defaults to 0.0.
    if (discount && it->is_number() && it->get<double>() != 0) {
      numbers.emplace_back(id, it->get<double>());
    } else if (!discount && it->is_string()) {
      const auto trimmed = core::trimText(it->get_ref<const std::string&>());
      // An id made up of spaces alone is left out, so its column stays NULL.
      if (!trimmed.empty()) texts.emplace_back(id, std::string(trimmed));
    }
  }
  sqlite3_finalize(select);
  // Both updates take the value as parameter 1 and the id as parameter 2, so one statement serves
  // either loop.
  sqlite3_stmt* write = nullptr;
  check(sqlite3_prepare_v2(db, update, -1, &write, nullptr), db);
  for (const auto& [id, value] : numbers) {
    sqlite3_bind_double(write, 1, value);
    // Binding without a copy is fine here because the lists no longer change once the writing
    // starts.
    sqlite3_bind_text(write, 2, id.c_str(), -1, SQLITE_STATIC);
    check(sqlite3_step(write), db);
    sqlite3_reset(write);
  }
  for (const auto& [id, value] : texts) {
    sqlite3_bind_text(write, 1, value.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(write, 2, id.c_str(), -1, SQLITE_STATIC);
    check(sqlite3_step(write), db);
    sqlite3_reset(write);
  }
  sqlite3_finalize(write);
}

void BM_BareDataPassOverTheSameFile(benchmark::State& state) {
  test_support::TempDir dir;
  for (auto _ : state) {
    state.PauseTiming();
    const auto path = freshCopy(dir);
    state.ResumeTiming();

    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; BEGIN IMMEDIATE;"
                       "ALTER TABLE orders ADD COLUMN discount REAL NOT NULL DEFAULT 0.0;"
                       "ALTER TABLE orders ADD COLUMN waiter_id TEXT NULL;",
                       nullptr, nullptr, nullptr),
          db);
    // Each call reads and parses all 10,000 orders again. This one updates 2,500 of them, every
    // fourth, and the next 6,666, those whose number doesn't divide by 3.
    backfill(db, "discount", "UPDATE orders SET discount = ? WHERE id = ?", true);
    backfill(db, "waiterId", "UPDATE orders SET waiter_id = ? WHERE id = ?", false);
    // The limit tells milliseconds from seconds: 1741165200000 lies above it and becomes
    // 1741165200, while 1741165201 lies below and stays. Attempts of 30 come down to 25.
    check(
        sqlite3_exec(db,
                     "UPDATE outbox_entries SET created_at = created_at / 1000 WHERE created_at >= "
                     "100000000000;"
                     "UPDATE outbox_entries SET attempts = 25 WHERE attempts > 25; COMMIT;",
                     nullptr, nullptr, nullptr),
        db);
    // Inside the timed part, as the layer's close is. backfill has finalized its statements by
    // now, without which the connection would not close.
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * (kOrders + kOutboxEntries));
}
BENCHMARK(BM_BareDataPassOverTheSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
