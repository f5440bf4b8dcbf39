// 1,000 orders of a table through the terminal on the loopback POS-server
// double, one after the other in one run: the order created, two products
// added, "Save" (lines, confirmation, kitchen), "Bill" (pre-check, freeze),
// "Pay" (the payment dialog's cash tender, the completion, the receipt, the
// table freed, the shift refreshed), the paid panel closed and the terminal
// left. Beside it, a bare QNetworkAccessManager replays the requests the
// first order made, in their order, with each reply parsed. The figures are
// the ratio of the per-order times and the growth of the resident memory
// from the 100th order to the last.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/main_road_orders_double.h"
#include "bench/cashier/main_road_rig.h"
#include "test_support/fake_print_service.h"
#include "test_support/pos_server_double.h"

namespace {

using test_support::PosRequest;

constexpr int kOrders = 1000;
constexpr int kFirst = 100;

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

using Rig = bench::MainRoadRig;

Rig& rig() {
  static Rig r;
  return r;
}

void BM_MainRoad_Terminal(benchmark::State& state) {
  auto& r = rig();
  double afterFirst = 0;
  int done = 0;
  for (auto _ : state) {
    if (done == 0) r.server.clearRequests();
    if (!r.oneOrder()) {
      state.SkipWithError("an order did not reach the end of the road");
      break;
    }
    if (done == 0) r.firstOrder = r.server.requests();
    // What the doubles record would otherwise count as the till's memory.
    r.server.clearRequests();
    r.printer->preReceipts.clear();
    r.printer->receipts.clear();
    bench::dropDeletedReplies();
    ++done;
    if (done == kFirst) afterFirst = residentMegabytes();
  }
  state.counters["orders"] = done;
  state.counters["rss_after_100_mb"] = afterFirst;
  state.counters["rss_after_last_mb"] = residentMegabytes();
  state.counters["rss_growth_mb"] = residentMegabytes() - afterFirst;
  state.counters["requests_per_order"] = static_cast<double>(r.firstOrder.size());
}
BENCHMARK(BM_MainRoad_Terminal)->Iterations(kOrders)->Unit(benchmark::kMillisecond);

// The first order's requests again, bare: one after the other, each reply
// read and parsed.
void BM_MainRoad_BareNetworkAccessManager(benchmark::State& state) {
  auto& r = rig();
  if (r.firstOrder.empty()) {
    state.SkipWithError("the terminal's run recorded no requests");
    return;
  }
  QNetworkAccessManager manager;
  for (auto _ : state) {
    r.orders->nextOrder();
    for (const PosRequest& sent : r.firstOrder) {
      QNetworkRequest request(r.server.baseUrl().resolved(QUrl(QString::fromUtf8(sent.target))));
      request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
      request.setRawHeader("X-Device-Id", "till-1");
      request.setRawHeader("X-Branch-Id", "b-1");
      QNetworkReply* reply = manager.sendCustomRequest(request, sent.method, sent.body);
      QEventLoop loop;
      QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
      loop.exec();
      const QByteArray bytes = reply->readAll();
      if (!bytes.isEmpty()) bench::parseReply(bytes);
      reply->deleteLater();
    }
    bench::dropDeletedReplies();
  }
}
BENCHMARK(BM_MainRoad_BareNetworkAccessManager)->Iterations(kOrders)->Unit(benchmark::kMillisecond);

}  // namespace
