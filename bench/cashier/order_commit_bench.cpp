// Saving an order of 5, 25, 100 or 300 lines through the current order's
// engine (the checks, the figures, the versioned PATCH, the answer stored in
// the local database and put into the state) beside a bare
// QNetworkAccessManager PATCH of the same body to the same loopback POS-server
// double, with the reply parsed. The ratio of the medians at each size is the
// figure; the repository's part alone and the conflict path (412, reload,
// resend) are timed beside them at 25 lines.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_json.h"
#include "bench/cashier/bench_till.h"
#include "cashier/core/network/low_delay_sockets.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "test_support/pos_server_double.h"

namespace {

constexpr int kLines = 25;

core::Order orderOf(int lineCount) {
  core::Order order = cashier::twoLineOrder();
  std::vector<core::OrderItem> lines;
  for (int i = 0; i < lineCount; ++i) {
    lines.push_back(cashier::pendingLine("l" + std::to_string(i)));
  }
  order.items = lines;
  order.total = 25000.0 * 2 * lineCount;
  return order;
}

// The application, the double, the database and the engine, made once for
// each size.
struct Rig {
  explicit Rig(int lineCount)
      : lines(lineCount),
        till({.user = cashier::staff("w1"), .served = true},
             [lineCount](test_support::PosServerDouble& server) {
               server.route("POST", u"/api/v1/pos/orders/o1/lock").answer(bench::lockTaken("o1"));
               server.route("GET", u"/api/v1/pos/orders/o1")
                   .answer(bench::versionedOrder(orderOf(lineCount), 9));
             }),
        server(till.server.get()),
        container(till.container.get()) {
    answerSaves();
    QCoro::waitFor(engine().attachOrder(orderOf(lines), 5));
    // The first save takes the lock; the body it sent is the bare loop's.
    QCoro::waitFor(engine().saveItems());
    body = server->requests().back().body;
  }

  cashier::CurrentOrderNotifier& engine() { return till.engine(); }

  // Every save is taken at once, or each first one refused for its version.
  void answerSaves(bool conflictFirst = false) {
    server->route("PATCH", u"/api/v1/pos/orders/o1/items")
        .handle([this, conflictFirst](const test_support::PosRequest&) {
          ++patches;
          if (conflictFirst && patches % 2 == 1) {
            return bench::staleVersion(9);
          }
          return bench::versionedOrder(orderOf(lines), 5);
        });
  }

  int lines;
  bench::BenchTill till;
  test_support::PosServerDouble* server;
  cashier::ProviderContainer* container;
  QByteArray body;
  int patches = 0;
};

Rig& rig(int lines = kLines) {
  static std::map<int, std::unique_ptr<Rig>> rigs;
  auto& r = rigs[lines];
  if (!r) r = std::make_unique<Rig>(lines);
  return *r;
}

void saveThroughTheEngine(benchmark::State& state, int lines, bool conflictFirst) {
  auto& r = rig(lines);
  r.answerSaves(conflictFirst);
  r.patches = 0;
  for (auto _ : state) {
    const bool done = QCoro::waitFor(r.engine().saveItems());
    if (!done) state.SkipWithError("the save was refused");
    bench::dropDeletedReplies();
  }
}

void BM_SaveItems_Engine(benchmark::State& state) {
  saveThroughTheEngine(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_SaveItems_Engine)
    ->Arg(5)
    ->Arg(kLines)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7);

void BM_SaveItems_BareNetworkAccessManager(benchmark::State& state) {
  auto& r = rig(static_cast<int>(state.range(0)));
  r.answerSaves();
  QNetworkAccessManager manager;
  QNetworkRequest request(
      r.server->baseUrl().resolved(QUrl(QStringLiteral("/api/v1/pos/orders/o1/items"))));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  request.setRawHeader("If-Match", "5");
  request.setRawHeader("Idempotency-Key", "9e1f0c3a-0000-4000-8000-000000000001");
  request.setRawHeader("X-Device-Id", "till-1");
  request.setRawHeader("X-Branch-Id", "b-1");
  bool opened = true;
  for (auto _ : state) {
    QNetworkReply* reply = manager.sendCustomRequest(request, "PATCH", r.body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The low delay the till's transport gives the connection it opened.
    if (std::exchange(opened, false)) cashier::setLowDelayOnConnectionsTo(request.url());
    bench::parseJson(reply->readAll().toStdString());
    reply->deleteLater();
    bench::dropDeletedReplies();
  }
}
BENCHMARK(BM_SaveItems_BareNetworkAccessManager)
    ->Arg(5)
    ->Arg(kLines)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7);

QCoro::Task<> patchOnce(cashier::OrdersRepository& repo, const cashier::ItemsPatch& patch,
                        std::optional<cashier::Result<cashier::VersionedOrder>>& into) {
  auto patching = repo.patchItems("o1", 5, patch);
  into = co_await patching;
}

// The repository's part alone: the PATCH through the API client and the
// answer stored in the local database.
void BM_SaveItems_RepositoryOnly(benchmark::State& state) {
  auto& r = rig();
  r.answerSaves();
  const auto repo = r.container->read(cashier::ordersRepositoryProvider);
  cashier::ItemsPatch patch;
  patch.items = orderOf(kLines).items;
  for (auto _ : state) {
    std::optional<cashier::Result<cashier::VersionedOrder>> result;
    QCoro::waitFor(patchOnce(*repo, patch, result));
    if (!*result) state.SkipWithError(result->failure().toString().c_str());
    bench::dropDeletedReplies();
  }
}
BENCHMARK(BM_SaveItems_RepositoryOnly)->Unit(benchmark::kMicrosecond)->Repetitions(7);

// A 412, the server copy read, and the resend at its version.
void BM_SaveItems_EngineAfterAConflict(benchmark::State& state) {
  saveThroughTheEngine(state, kLines, true);
}
BENCHMARK(BM_SaveItems_EngineAfterAConflict)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace
