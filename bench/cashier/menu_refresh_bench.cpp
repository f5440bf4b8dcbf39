// A refresh of 5,000 products served by the loopback POS-server double in 50
// pages of 100 (each page decoded by the REST client, read into records on
// the thread pool, then one ProductsDao::replaceAll) beside a bare
// nlohmann::json::parse of the same page texts and the same replaceAll of the
// same products. The ratio of the medians is the figure; the refresh's side
// also carries the 50 loopback requests.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/pos/data/menu_repository.h"
#include "local_db/database/app_database.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoro/QCoroTask>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_json.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "core/utils/logger.h"
#include "local_db/dao/products_dao.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"

namespace {

constexpr int kProducts = 5000;
constexpr size_t kPageSize = 100;

struct Rig {
  Rig() {
    bench::application();
    core::setRootLogLevel(core::LogLevel::info);
    std::vector<core::Product> all;
    bench::pageMenu(kProducts, kPageSize, texts, all);
    for (const std::string& text : texts) pages.push_back(QByteArray::fromStdString(text));
    products = std::move(all);
    server = std::make_unique<test_support::PosServerDouble>();
    server->start();
    server->route("GET", u"/api/v1/pos/menu/products")
        .handle([this](const test_support::PosRequest& r) {
          const auto page = static_cast<size_t>(r.queryValue(u"page").toInt());
          return test_support::PosAnswer::bytes(
              200, page < pages.size() ? pages[page] : QByteArray(R"({"items":[]})"),
              "application/json");
        });
    timers = std::make_shared<cashier::QtTimerFactory>();
    db = cashier::openCashierDatabase(dir.path(), timers);
    const cashier::ConnectionConfig config{
        server->baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
    client = std::make_shared<cashier::ApiClient>(config, timers);
  }

  std::vector<std::string> texts;
  std::vector<QByteArray> pages;
  std::unique_ptr<test_support::PosServerDouble> server;
  local_db::ProductsDao::Products products;
  test_support::TempDir dir;
  std::shared_ptr<cashier::QtTimerFactory> timers;
  std::shared_ptr<local_db::AppDatabase> db;
  std::shared_ptr<cashier::ApiClient> client;
};

Rig& rig() {
  static Rig r;
  return r;
}

// The number of products a refresh stored; 0 when it failed.
QCoro::Task<size_t> storedBy(const cashier::MenuRepository& repository) {
  const auto refreshed = co_await repository.refreshAllProducts();
  co_return refreshed ? refreshed.value().size() : 0;
}

void BM_MenuRefresh_MenuRepository(benchmark::State& state) {
  auto& r = rig();
  const cashier::MenuRepository repository(r.client, r.db);
  for (auto _ : state) {
    if (QCoro::waitFor(storedBy(repository)) != static_cast<size_t>(kProducts)) {
      state.SkipWithError("the refresh did not store the whole menu");
    }
    bench::dropDeletedReplies();
  }
}
BENCHMARK(BM_MenuRefresh_MenuRepository)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7);

void BM_MenuRefresh_BareParseAndReplaceAll(benchmark::State& state) {
  auto& r = rig();
  for (auto _ : state) {
    for (const auto& page : r.texts) {
      bench::parseJson(page);
    }
    r.db->productsDao().replaceAll(r.products).get();
  }
}
BENCHMARK(BM_MenuRefresh_BareParseAndReplaceAll)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7);

}  // namespace
