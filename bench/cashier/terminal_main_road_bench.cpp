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

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "bench/cashier/main_road_orders_double.h"
#include "bench/cashier/main_road_till.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/frame_pacer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/fake_print_service.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace {

using bench::OrdersDouble;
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

core::Product product(const std::string& id) {
  core::Product p;
  p.id = id;
  p.deviceId = "srv";
  p.name = "Osh " + id;
  p.price = 30000;
  p.categoryId = "c1";
  return p;
}

core::User cashierUser() {
  core::User u;
  u.id = "w1";
  u.deviceId = "srv";
  u.name = "Aziza";
  u.role = core::UserRole::cashier;
  u.pin = "1234";
  return u;
}

// The till around one terminal screen, made once for the run.
struct Rig {
  Rig()
      : till({.user = cashierUser(),
              .served = true,
              .overrides = bench::mainRoadOverrides(cashierUser(), printer, floorPlan)},
             [this](test_support::PosServerDouble& server) {
               orders = std::make_unique<OrdersDouble>(server);
             }),
        server(*till.server),
        container(*till.container) {
    bench::connectMainRoadTill(container, server);
    // The open orders are known before the first table is released, as the
    // floor plan's watch makes them in the till.
    activeOrders = container.listen(cashier::activeOrdersProvider, [](const auto&, const auto&) {});
    (void)test_support::waitOnLoopUntil(
        [&] { return container.read(cashier::activeOrdersProvider).hasValue(); });
    navigator = std::make_unique<cashier::Navigator>(till.timers);
    ui_kit::AppTheme::light().applyTo(navigator.get());
    navigator->resize(1280, 800);
    cashier::CashierTerminal::Inputs inputs;
    inputs.user = cashierUser();
    inputs.tableId = "t1";
    inputs.onBack = [this] { ++backs; };
    terminal = cashier::makeConsumerWidget<cashier::CashierTerminal>(container, inputs);
    (void)navigator->push(cashier::pageRoute(terminal, QStringLiteral("terminal")));
    // As the till paces its window.
    cashier::FramePacer::install(navigator.get(), till.timers);
    navigator->show();
    (void)QTest::qWaitForWindowExposed(navigator.get());
  }

  // The rig goes at exit, after the main thread's Qt data: a shown window
  // destroyed then reads freed memory, so it is left to the process's end.
  ~Rig() { (void)navigator.release(); }

  cashier::CurrentOrderNotifier& engine() { return till.engine(); }

  // A cashier's finger does not search the window: a control found once is
  // tried first while it lives, so the walk over every widget of the window,
  // which no till pays, is left to a control not shown yet.
  QWidget* find(const QString& name) {
    QPointer<QWidget>& known = found[name];
    if (known && known->isVisibleTo(navigator.get())) return known;
    for (QWidget* w : navigator->findChildren<QWidget*>(name)) {
      if (w->isVisibleTo(navigator.get())) {
        known = w;
        return w;
      }
    }
    return nullptr;
  }
  bool tap(const QString& name) {
    if (!test_support::waitOnLoopUntil([&] { return find(name) != nullptr; })) return false;
    QWidget* w = find(name);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
  }

  // One order from its creation to the terminal left; false when a step
  // did not happen.
  bool oneOrder() {
    orders->nextOrder();
    const int left = backs;
    // The table is freed after payment.
    const size_t tablesPatched = floorPlan->patches().size();
    if (!QCoro::waitFor(engine().createOrder(core::OrderType::dineIn, std::string("t1"), 2))) {
      return false;
    }
    if (!QCoro::waitFor(engine().addItem(1, product("p1")))) return false;
    if (!QCoro::waitFor(engine().addItem(1, product("p2")))) return false;
    QCoro::waitFor(terminal->_saveAndSendToKitchen());
    QCoro::waitFor(terminal->_printPreReceipt());
    terminal->_showPaymentDialog();
    if (!tap(QStringLiteral("payment-method-cash"))) return false;
    if (!tap(QStringLiteral("payment-take"))) return false;
    if (!tap(QStringLiteral("paid-close"))) return false;
    if (!test_support::waitOnLoopUntil([&] { return backs > left; })) return false;
    return floorPlan->patches().size() > tablesPatched;
  }

  // Before the till, whose overrides and server routes they are.
  std::shared_ptr<test_support::FakePrintService> printer =
      std::make_shared<test_support::FakePrintService>();
  std::shared_ptr<test_support::FakeFloorPlanRepository> floorPlan =
      std::make_shared<test_support::FakeFloorPlanRepository>();
  std::unique_ptr<OrdersDouble> orders;
  bench::BenchTill till;
  test_support::PosServerDouble& server;
  cashier::ProviderContainer& container;
  cashier::ProviderSubscription activeOrders;
  std::unique_ptr<cashier::Navigator> navigator;
  cashier::CashierTerminal* terminal = nullptr;
  int backs = 0;
  std::map<QString, QPointer<QWidget>> found;
  /// What the first order sent, for the bare replay.
  std::vector<PosRequest> firstOrder;
};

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
