// 1,000 sequential GETs through ApiClient (headers, result mapping, logging at
// INFO) beside a bare QNetworkAccessManager loop that sends the same requests
// with the same headers and parses each body, both against the loopback
// POS-server double. The ratio of the medians is the figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <nlohmann/json.hpp>

#include "bench/cashier/bench_application.h"
#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "core/utils/logger.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"

namespace {

// One iteration sends this many requests, so a reading in milliseconds is also the microseconds
// one request took: 250 ms for the batch is 250 µs each.
constexpr int kRequests = 1000;

// Gives 23 keys: the three named ones and flag0 to flag19, true for even numbers. Both benchmarks
// are answered with this body, so both parse the same text.
nlohmann::ordered_json settingsBody() {
  nlohmann::ordered_json body = {{"branchId", "b-1"}, {"currency", "UZS"}, {"serviceRate", 10.0}};
  for (int i = 0; i < 20; ++i) body["flag" + std::to_string(i)] = i % 2 == 0;
  return body;
}

// The application, the double and the route, made once for both benchmarks.
struct Rig {
  // The application object comes first, since Qt's networking needs it. The route is set before
  // the constructor ends, so no request can arrive ahead of its answer.
  Rig() {
    bench::application();
    server = std::make_unique<test_support::PosServerDouble>();
    server->start();
    server->route("GET", u"/api/v1/pos/settings")
        .answer(test_support::PosAnswer::json(200, settingsBody()));
    core::setRootLogLevel(core::LogLevel::info);
  }

  std::unique_ptr<test_support::PosServerDouble> server;
};

// Made by whichever benchmark runs first and kept until exit, so running just one of them still
// gets a started server.
Rig& rig() {
  static Rig r;
  return r;
}

// Both parameters are references that the coroutine does not copy, so the caller must keep the
// client and the optional alive until the task ends. The benchmark does so by blocking in waitFor.
QCoro::Task<> fetchSettings(cashier::ApiClient& client,
                            std::optional<cashier::Result<nlohmann::json>>& into) {
  into = co_await cashier::apiCall<nlohmann::json>(
      client.get("/settings"), [](const cashier::ApiResponse& a) { return a.data(); });
}

void BM_Get_ApiClient(benchmark::State& state) {
  auto& r = rig();
  const cashier::ConnectionConfig config{
      r.server->baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
  cashier::ApiClient client(config, std::make_shared<cashier::QtTimerFactory>());
  client.setEmployeeId("emp-1");
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      std::optional<cashier::Result<nlohmann::json>> result;
      // Returns once the coroutine has finished, and so has filled the optional that the next line
      // dereferences.
      QCoro::waitFor(fetchSettings(client, result));
      if (!*result) state.SkipWithError(result->failure().toString().c_str());
      benchmark::DoNotOptimize(result);
      bench::dropDeletedReplies();
    }
  }
}
BENCHMARK(BM_Get_ApiClient)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_Get_BareNetworkAccessManager(benchmark::State& state) {
  auto& r = rig();
  QNetworkAccessManager manager;
  // The path starts with a slash, so resolving replaces any path of the base URL and keeps its
  // host and port.
  QNetworkRequest request(
      r.server->baseUrl().resolved(QUrl(QStringLiteral("/api/v1/pos/settings"))));
  request.setRawHeader("X-Employee-Id", "emp-1");
  request.setRawHeader("X-App-Type", "CASHIER");
  request.setRawHeader("X-App-Version", "1.103.13");
  // Device, branch and employee repeat what the other benchmark passes in its config and
  // setEmployeeId; change them on both sides together.
  request.setRawHeader("X-Device-Id", "till-1");
  request.setRawHeader("X-Branch-Id", "b-1");
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      QNetworkReply* reply = manager.get(request);
      QEventLoop loop;
      // finished is emitted from the event loop, so connecting after get() but before exec()
      // cannot miss it.
      QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
      loop.exec();
      auto body = nlohmann::json::parse(reply->readAll().toStdString());
      benchmark::DoNotOptimize(body);
      // This only posts the deletion. The next call carries it out inside the timed loop, so each
      // request pays for freeing its own reply.
      reply->deleteLater();
      bench::dropDeletedReplies();
    }
  }
}
BENCHMARK(BM_Get_BareNetworkAccessManager)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

}  // namespace
