// The menu cache beside bare SQLite on the same 5,000 products: writing them
// with ProductsDao.replaceAll against a prepared-statement loop that writes the
// same rows and JSON, and one watchAll emission against a bare SELECT of the
// same rows with a JSON parse of each. The ratios are what count; the layer's
// side runs all its work on the database worker.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/records/record_json_text.h"
#include "core/utils/json_parse.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"
#include "local_db/database/database_connection.h"
#include "test_support/manual_executor.h"
#include "test_support/menu_json.h"
#include "test_support/temp_dir.h"

namespace {

constexpr int kProducts = 5000;

// Decoded once and kept until exit. The bare loop binds pointers into these products, so they must
// not move or change while it runs.
const local_db::ProductsDao::Products& menu() {
  static const local_db::ProductsDao::Products products =
      core::Product::listFromJsonText(test_support::menuJson(kProducts));
  return products;
}

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
}

// SQLite keeps the pointer and makes no copy, so `v` must stay unchanged until the row has been
// stepped.
void bindText(sqlite3_stmt* s, int i, const std::string& v) {
  sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

// Picks the bind call from the value's type while compiling. Whatever is neither double nor
// int64_t must have secondsSinceEpoch, so an optional int, for example, fails to compile instead
// of being stored wrongly.
template <class T>
void bindOptional(sqlite3_stmt* s, int i, const std::optional<T>& v) {
  if (!v) {
    sqlite3_bind_null(s, i);
  } else if constexpr (std::is_same_v<T, double>) {
    sqlite3_bind_double(s, i, *v);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    sqlite3_bind_int64(s, i, *v);
  } else {
    sqlite3_bind_int64(s, i, v->secondsSinceEpoch());
  }
}

int64_t productRows(sqlite3* db) {
  sqlite3_stmt* count = nullptr;
  check(sqlite3_prepare_v2(db, "SELECT count(*) FROM products", -1, &count, nullptr), db);
  check(sqlite3_step(count), db);
  const int64_t n = sqlite3_column_int64(count, 0);
  sqlite3_finalize(count);
  return n;
}

/// A database file made by the layer, its products table holding the menu.
struct MenuFile {
  // Declared before `file`, whose initializer uses it, and destroyed last of the three members.
  test_support::TempDir dir;
  std::filesystem::path file = dir.file("cashier.db");
  // Atomic because the connection's callback raises it while the work runs on the database worker,
  // and the benchmark reads it from its own thread.
  std::atomic<int> commits{0};

  // The callback captures `this` and the options hold the executor's address, so the MenuFile and
  // the executor must both outlive the returned database. The benchmarks get this by declaring the
  // database after them.
  std::unique_ptr<local_db::AppDatabase> open(test_support::ManualExecutor& executor) {
    local_db::DatabaseConnection::Options options{file, &executor, [this](std::string_view sql) {
                                                    // An exact match, semicolon included; the same
                                                    // statement spelled another way would not be
                                                    // counted.
                                                    if (sql == "COMMIT;") ++commits;
                                                  }};
    return std::make_unique<local_db::AppDatabase>(
        std::make_unique<local_db::DatabaseConnection>(std::move(options)));
  }

  // Fills the table through the layer and closes the database again on leaving, so each benchmark
  // opens a file that already holds the 5,000 products.
  MenuFile() {
    test_support::ManualExecutor executor;
    auto db = open(executor);
    local_db::ProductsDao(*db).replaceAll(menu()).get();
  }
};

void BM_ProductsDaoReplaceAll(benchmark::State& state) {
  MenuFile menuFile;
  test_support::ManualExecutor executor;
  auto db = menuFile.open(executor);
  const local_db::ProductsDao dao(*db);
  const auto& products = menu();
  // One replace off the clock, so the work of opening the connection isn't charged to the first
  // timed pass.
  dao.replaceAll(products).get();

  // The counter already includes the commits of the constructor and of the replace above, so only
  // the difference belongs to the loop.
  const int commitsBefore = menuFile.commits;
  for (auto _ : state) dao.replaceAll(products).get();
  const int commits = menuFile.commits - commitsBefore;
  // Twelve passes must give twelve commits. A replace that committed its delete and its inserts
  // separately would give 24 and fail here.
  if (commits != state.iterations()) state.SkipWithError("a replace is not exactly one commit");
  state.counters["commitsPerReplace"] =
      static_cast<double>(commits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_ProductsDaoReplaceAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows and JSON texts, written by a bare loop over one prepared
// statement in one transaction. The JSON comes from the same writer, so the
// difference is the layer and the DAO alone.
void BM_BareProductsReplace(benchmark::State& state) {
  // Starts from the layer's own schema with the menu in place, so the first pass has 5,000 rows to
  // delete like the later ones.
  MenuFile menuFile;
  sqlite3* db = nullptr;
  check(sqlite3_open(menuFile.file.c_str(), &db), db);
  check(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr,
                     nullptr, nullptr),
        db);
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO products (id, device_id, name, category_id, "
                           "price, is_available, is_popular, sort_order, created_at, updated_at, "
                           "synced_at, raw_json, stock, track_stock) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr),
        db);
  const auto& products = menu();
  std::string json;

  for (auto _ : state) {
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    // Timed and inside the transaction, because clearing the old menu is part of a replace; a
    // failure before COMMIT leaves the old rows in the file.
    check(sqlite3_exec(db, "DELETE FROM products", nullptr, nullptr, nullptr), db);
    for (const auto& p : products) {
      // The writer appends, so without this each row would carry the JSON of the rows before it.
      // clear() normally keeps the capacity, which spares an allocation per row.
      json.clear();
      core::record::appendRecordJson(json, p, core::record::WriteForm::cache,
                                     core::record::Nones::leftOut);
      bindText(insert, 1, p.id);
      bindText(insert, 2, p.deviceId);
      bindText(insert, 3, p.name);
      bindText(insert, 4, p.categoryId);
      sqlite3_bind_double(insert, 5, p.price);
      sqlite3_bind_int(insert, 6, p.isAvailable ? 1 : 0);
      sqlite3_bind_int(insert, 7, p.isPopular ? 1 : 0);
      bindOptional(insert, 8, p.sortOrder);
      sqlite3_bind_int64(insert, 9, p.createdAt.secondsSinceEpoch());
      sqlite3_bind_int64(insert, 10, p.updatedAt.secondsSinceEpoch());
      bindOptional(insert, 11, p.syncedAt);
      // Binds the shared buffer by pointer. That holds because the row is stepped and the
      // statement reset before the next product overwrites the buffer.
      bindText(insert, 12, json);
      bindOptional(insert, 13, p.stock);
      sqlite3_bind_int(insert, 14, p.trackStock ? 1 : 0);
      check(sqlite3_step(insert), db);
      sqlite3_reset(insert);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  }
  if (productRows(db) != kProducts) state.SkipWithError("not every row was written");
  state.SetItemsProcessed(state.iterations() * kProducts);
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
BENCHMARK(BM_BareProductsReplace)->Unit(benchmark::kMillisecond)->UseRealTime();

// One emission: the watched query run and decoded on the worker, the list
// delivered through the executor.
void BM_ProductsDaoWatchAllEmission(benchmark::State& state) {
  MenuFile menuFile;
  test_support::ManualExecutor executor;
  auto db = menuFile.open(executor);
  const local_db::ProductsDao dao(*db);
  size_t listed = 0;

  for (auto _ : state) {
    bool delivered = false;
    // The callback refers to locals of this pass, so it must not run after the pass ends.
    auto handle = dao.watchAll([&](local_db::Result<local_db::ProductsDao::Products> r) {
      listed = r.value().size();
      delivered = true;
    });
    // This thread has to run the executor itself, because the callback is delivered there; a plain
    // blocking wait would not let it run.
    executor.runUntil([&] { return delivered; });
    handle.release();
  }
  if (listed != kProducts) state.SkipWithError("the emission did not list every product");
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_ProductsDaoWatchAllEmission)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same query on a bare connection, each row's raw_json parsed by the JSON
// library and nothing more.
void BM_BareProductsSelectAndParse(benchmark::State& state) {
  MenuFile menuFile;
  sqlite3* db = nullptr;
  check(sqlite3_open(menuFile.file.c_str(), &db), db);
  sqlite3_stmt* select = nullptr;
  // The second parameter is the sort value for products that have no sort_order.
  check(sqlite3_prepare_v2(db,
                           "SELECT * FROM products WHERE deleted = ? ORDER BY "
                           "COALESCE(sort_order, ?), name, id",
                           -1, &select, nullptr),
        db);
  // SELECT * returns columns in table order, so the index is looked up by name, once and before
  // the timing starts. A missing column throws instead of reading some other one.
  const int rawJson = [&] {
    for (int i = 0; i < sqlite3_column_count(select); ++i) {
      if (std::string_view(sqlite3_column_name(select, i)) == "raw_json") return i;
    }
    throw std::runtime_error("no raw_json column");
  }();
  size_t listed = 0;

  for (auto _ : state) {
    // Lists the rows whose deleted flag is 0.
    sqlite3_bind_int(select, 1, 0);
    // Products without a sort_order sort as this number, so after those with a smaller one; name
    // and then id settle ties.
    sqlite3_bind_int(select, 2, 1073741823);
    std::vector<nlohmann::json> parsed;
    while (sqlite3_step(select) == SQLITE_ROW) {
      // The text is fetched before its byte count, so the count is that of the UTF-8 form. The
      // pointer is good only until the next step, and the parse below is done with it by then.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, rawJson));
      parsed.push_back(core::parseJson(
          std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(select, rawJson)))));
    }
    // Rewinds the statement so the next pass can run it again; the two bindings would survive
    // this, and are set again to the same values.
    sqlite3_reset(select);
    // The loop above stops on an error just as it does at the end of the rows, so this count,
    // checked after the last pass, is what shows a short read.
    listed = parsed.size();
    benchmark::DoNotOptimize(parsed);
  }
  if (listed != kProducts) state.SkipWithError("the select did not list every product");
  state.SetItemsProcessed(state.iterations() * kProducts);
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(BM_BareProductsSelectAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
