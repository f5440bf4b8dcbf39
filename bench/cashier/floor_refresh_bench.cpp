// A full refresh of 500 tables through the floor plan's repository of the
// till's container (GET /tables from the loopback POS-server double through
// the REST client, the tables read into records, one
// RestaurantTablesDao::replaceAll) beside a bare QNetworkAccessManager GET of
// the same body and the same replaceAll of the same tables, read once before.
// The ratio of the medians is the figure.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/floor_plan/data/floor_plan_repository.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_json.h"
#include "bench/cashier/bench_till.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "core/utils/logger.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/database/app_database.h"
#include "test_support/pos_server_double.h"

namespace {

constexpr int kTables = 500;

struct Rig {
  Rig() {
    bench::application();
    core::setRootLogLevel(core::LogLevel::info);
    body = bench::floorTables(kTables, tables);
    bench::BenchTillOptions options;
    options.served = true;
    till = std::make_unique<bench::BenchTill>(
        std::move(options), [this](test_support::PosServerDouble& server) {
          server.route("GET", u"/api/v1/pos/tables")
              .answer(test_support::PosAnswer::bytes(200, QByteArray::fromStdString(body),
                                                     "application/json"));
        });
    repository = till->container->read(cashier::floorPlanRepositoryProvider);
  }

  std::string body;
  std::vector<core::RestaurantTable> tables;
  std::unique_ptr<bench::BenchTill> till;
  std::shared_ptr<cashier::FloorPlanRepository> repository;
};

Rig& rig() {
  static Rig r;
  return r;
}

// The number of tables a refresh stored; 0 when it failed.
QCoro::Task<size_t> storedBy(cashier::FloorPlanRepository& repository) {
  const auto refreshed = co_await repository.refreshAllTables();
  co_return refreshed ? refreshed.value().size() : 0;
}

void BM_FloorRefresh_FloorPlanRepository(benchmark::State& state) {
  auto& r = rig();
  if (!r.repository) {
    state.SkipWithError("the till made no floor plan repository");
    return;
  }
  for (auto _ : state) {
    if (QCoro::waitFor(storedBy(*r.repository)) != static_cast<size_t>(kTables)) {
      state.SkipWithError("the refresh did not store every table");
    }
    bench::dropDeletedReplies();
  }
}
BENCHMARK(BM_FloorRefresh_FloorPlanRepository)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(7);

void BM_FloorRefresh_BareGetAndReplaceAll(benchmark::State& state) {
  auto& r = rig();
  QNetworkAccessManager manager;
  const QNetworkRequest request(
      r.till->server->baseUrl().resolved(QUrl(QStringLiteral("/api/v1/pos/tables"))));
  const local_db::RestaurantTablesDao::Tables tables(r.tables);
  for (auto _ : state) {
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    benchmark::DoNotOptimize(reply->readAll());
    reply->deleteLater();
    r.till->db->restaurantTablesDao().replaceAll(tables).get();
    bench::dropDeletedReplies();
  }
}
BENCHMARK(BM_FloorRefresh_BareGetAndReplaceAll)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(7);

}  // namespace
