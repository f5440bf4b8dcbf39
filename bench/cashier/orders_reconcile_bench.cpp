// The reconciliation of 1,000 active orders served in ten pages (paged read
// through ApiClient, order decoding, one batch write and the deactivation of
// stale rows) beside a bare QNetworkAccessManager read of the same ten pages
// whose orders are decoded and written with one OrdersDao::upsertAll, both
// against the loopback POS-server double and one database file. The ratio of
// the medians is the figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_json.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "core/models/order.h"
#include "core/utils/logger.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"

namespace {

// Runs two ways of fetching and storing the same thousand orders against one shared Rig, which
// holds the prepared page answers, the loopback server, the timers and the database. The first
// benchmark to call rig() pays for building it, before its timed loop. One side drives the
// repository and learns of failure from the captured log; the other requests page after page,
// gathers the orders and writes them in one call. Both write the same order ids into the same
// database.
constexpr int kPages = 10;
constexpr int kPageSize = 100;

core::Order activeOrder(int i) {
  core::Order o;
  o.id = "order-" + std::to_string(i);
  o.deviceId = "till-1";
  o.status = core::OrderStatus::preparing;
  o.tableId = "t" + std::to_string(i % 40);
  o.createdAt = core::DateTime::utc(2025, 3, 5, 8, 0, 0);
  o.updatedAt = o.createdAt;
  std::vector<core::OrderItem> items;
  for (int n = 0; n < 3; ++n) {
    core::OrderItem item;
    // Prefixed with the order's id, as in "order-12-l0", so that line ids stay unique across
    // orders.
    item.id = o.id + "-l" + std::to_string(n);
    item.productId = "p" + std::to_string(n);
    item.productName = "Osh";
    item.unitPrice = 30000;
    item.quantity = 2;
    item.totalPrice = 60000;
    items.push_back(item);
  }
  o.items = items;
  // Three lines of 60000 each; the figure is written out, so it has to change along with the loop
  // above.
  o.subtotal = 180000;
  o.total = 180000;
  return o;
}

// The application, the double with its ten pages, and the database, made once
// for both benchmarks.
struct Rig {
  Rig() {
    bench::application();
    core::setRootLogLevel(core::LogLevel::info);
    for (int page = 0; page < kPages; ++page) {
      std::vector<core::Order> orders;
      // Ids run on across the pages: page 3 holds order-300 to order-399.
      for (int i = page * kPageSize; i < (page + 1) * kPageSize; ++i) {
        orders.push_back(activeOrder(i));
      }
      pages.push_back(bench::orderPage(orders, kPages * kPageSize));
    }
    server = std::make_unique<test_support::PosServerDouble>();
    server->start();
    // The handler keeps this pointer, so the Rig must stay at one address, as the static in rig()
    // does. Pages count from zero, and at() throws for a page past the last one.
    server->route("GET", u"/api/v1/pos/orders").handle([this](const test_support::PosRequest& r) {
      return pages.at(static_cast<size_t>(r.queryValue(u"page").toInt()));
    });
    timers = std::make_shared<cashier::QtTimerFactory>();
    db = cashier::openCashierDatabase(dir.path(), timers);
  }

  // Member order matters on teardown, which runs from the bottom up: the database goes before its
  // directory, and the server before the pages its handler reads.
  std::vector<test_support::PosAnswer> pages;
  std::unique_ptr<test_support::PosServerDouble> server;
  test_support::TempDir dir;
  std::shared_ptr<cashier::QtTimerFactory> timers;
  std::shared_ptr<local_db::AppDatabase> db;
};

Rig& rig() {
  static Rig r;
  return r;
}

void BM_Reconcile_OrdersRepository(benchmark::State& state) {
  auto& r = rig();
  const cashier::ConnectionConfig config{
      r.server->baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
  auto client = std::make_shared<cashier::ApiClient>(config, r.timers);
  client->setEmployeeId("emp-1");
  cashier::OrdersRepository repo(client, r.db, nullptr);
  core::ScopedLogCapture logs;
  for (auto _ : state) {
    QCoro::waitFor(repo._refreshAndReconcileActive());
    bench::dropDeletedReplies();
  }
  // The loop gets no result to test, so a warning logged under this name is what marks the run as
  // failed.
  if (logs.count(core::LogLevel::warning, "cashier.orders") > 0) {
    state.SkipWithError("the reconciliation failed");
  }
}
// A fixed count gives both benchmarks the same work: 5 iterations in 7 repetitions make 35 full
// passes each.
BENCHMARK(BM_Reconcile_OrdersRepository)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(7);

void BM_Reconcile_BareNetworkAccessManagerAndUpsertAll(benchmark::State& state) {
  auto& r = rig();
  QNetworkAccessManager manager;
  for (auto _ : state) {
    // Starts empty on each pass and collects all ten pages, so that the write below is a single
    // call.
    std::vector<core::Order> orders;
    for (int page = 0; page < kPages; ++page) {
      QUrl url = r.server->baseUrl().resolved(QUrl(QStringLiteral("/api/v1/pos/orders")));
      // The size is spelled out in the text and has to agree with kPageSize; the server's handler
      // looks at the page alone.
      url.setQuery(QStringLiteral("active=true&page=%1&size=100").arg(page));
      QNetworkRequest request(url);
      request.setRawHeader("X-Employee-Id", "emp-1");
      request.setRawHeader("X-App-Type", "CASHIER");
      request.setRawHeader("X-Device-Id", "till-1");
      request.setRawHeader("X-Branch-Id", "b-1");
      QNetworkReply* reply = manager.get(request);
      QEventLoop loop;
      QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
      // Waits for this reply before the next page is requested, so the pages are read strictly one
      // after another.
      loop.exec();
      bench::readOrderPage(reply->readAll().toStdString(), orders);
      reply->deleteLater();
      bench::dropDeletedReplies();
    }
    // get() blocks until the write has finished, which keeps the database work inside the timed
    // iteration.
    r.db->ordersDao().upsertAll(std::move(orders)).get();
  }
}
BENCHMARK(BM_Reconcile_BareNetworkAccessManagerAndUpsertAll)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(7);

}  // namespace
