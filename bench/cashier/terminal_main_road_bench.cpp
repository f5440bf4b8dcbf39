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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <nlohmann/json.hpp>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/payment/providers/tax_integration_providers.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/fake_print_service.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace {

using Json = nlohmann::json;
using test_support::PosAnswer;
using test_support::PosRequest;

constexpr int kOrders = 1000;
constexpr int kFirst = 100;
const QString kApi = QStringLiteral("/api/v1/pos");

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

// The server's side of each order: the answers carry what the till sent.
class OrdersDouble {
 public:
  explicit OrdersDouble(test_support::PosServerDouble& server) : m_server(server) {
    server.route("POST", kApi + u"/orders").handle([this](const PosRequest& request) {
      Json order = request.json();
      order["id"] = "o" + std::to_string(++m_created);
      order["deviceId"] = "till-1";
      order["status"] = "draft";
      order["items"] = Json::array();
      order["total"] = 0;
      order["createdAt"] = "2025-03-05T09:00:00.000Z";
      order["updatedAt"] = "2025-03-05T09:00:00.000Z";
      m_order = order;
      m_version = 1;
      return answer();
    });
    server
        .routeWhen(
            [](const PosRequest& r) { return r.method == "PATCH" && r.path.endsWith(u"/items"); })
        .handle([this](const PosRequest& request) {
          const Json body = request.json();
          m_order["items"] = body.value("items", Json::array());
          double total = 0;
          for (const auto& line : m_order["items"]) total += line.value("totalPrice", 0.0);
          m_order["total"] = total;
          m_order["subtotal"] = total;
          ++m_version;
          return answer();
        });
    server
        .routeWhen(
            [](const PosRequest& r) { return r.method == "PATCH" && r.path.endsWith(u"/status"); })
        .handle([this](const PosRequest& request) {
          m_order["status"] = request.json().value("status", "draft");
          ++m_version;
          return answer();
        });
    server
        .routeWhen(
            [](const PosRequest& r) { return r.method == "POST" && r.path.endsWith(u"/fire"); })
        .handle([this](const PosRequest&) { return answer(); });
    server
        .routeWhen(
            [](const PosRequest& r) { return r.method == "POST" && r.path.endsWith(u"/lock"); })
        .handle([this](const PosRequest&) {
          return PosAnswer::json(200, {{"orderId", m_order.value("id", "")},
                                       {"deviceId", "till-1"},
                                       {"employeeId", "w1"},
                                       {"acquiredAt", "2025-03-05T09:00:00Z"},
                                       {"expiresAt", "2099-03-05T09:02:00Z"},
                                       {"lastHeartbeatAt", "2025-03-05T09:00:00Z"}});
        });
    server.routeWhen([](const PosRequest& r) { return r.method == "DELETE"; })
        .answer(PosAnswer::bytes(204, {}));
    server.routePrefix("GET", kApi + u"/payments/order/").handle([this](const PosRequest&) {
      return PosAnswer::json(200, m_payments);
    });
    server.route("POST", kApi + u"/payments").handle([this](const PosRequest& request) {
      Json payment = request.json();
      payment["id"] = "pay-" + std::to_string(m_created);
      payment["deviceId"] = "srv";
      m_payments = Json::array({payment});
      return PosAnswer::json(201, payment);
    });
    server.route("GET", kApi + u"/settings/tax-integration")
        .answer(PosAnswer::json(200, {{"taxIntegrationEnabled", false}}));
    server.route("GET", kApi + u"/sessions/active")
        .answer(PosAnswer::json(200, Json::array({shift().toJson()})));
    server.routePrefix("GET", kApi + u"/orders").handle([this](const PosRequest&) {
      return PosAnswer::json(200, {{"items", Json::array()}});
    });
  }

  static core::Shift shift() {
    core::Shift s;
    s.id = "s1";
    s.deviceId = "srv";
    s.userId = "w1";
    s.status = core::ShiftStatus::open;
    s.startTime = core::DateTime::utc(2025, 3, 5, 7, 0, 0);
    return s;
  }

  void nextOrder() { m_payments = Json::array(); }

 private:
  PosAnswer answer() { return PosAnswer::json(200, {{"order", m_order}, {"version", m_version}}); }

  test_support::PosServerDouble& m_server;
  Json m_order = Json::object();
  Json m_payments = Json::array();
  int64_t m_version = 1;
  int m_created = 0;
};

// The till around one terminal screen, made once for the run.
struct Rig {
  Rig()
      : till({.user = cashierUser(),
              .served = true,
              .overrides =
                  {
                      cashier::employeesProvider.overrideWithValue(
                          std::vector<core::User>{cashierUser()}),
                      cashier::taxIntegrationEnabledStrictProvider.overrideWithValue(false),
                      cashier::printServiceProvider.overrideWithValue(
                          std::shared_ptr<cashier::PrintService>(printer)),
                      cashier::floorPlanRepositoryProvider.overrideWithValue(
                          std::shared_ptr<cashier::FloorPlanRepository>(floorPlan)),
                  }},
             [this](test_support::PosServerDouble& server) {
               orders = std::make_unique<OrdersDouble>(server);
             }),
        server(*till.server),
        container(*till.container) {
    const cashier::ConnectionConfig config{
        server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
    container.read(cashier::connectionConfigProvider.notifier()).setState(config);
    container.read(cashier::currentShiftProvider.notifier()).setState(OrdersDouble::shift());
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
    navigator->show();
    (void)QTest::qWaitForWindowExposed(navigator.get());
  }

  cashier::CurrentOrderNotifier& engine() { return till.engine(); }

  QWidget* find(const QString& name) const {
    for (QWidget* w : navigator->findChildren<QWidget*>(name)) {
      if (w->isVisibleTo(navigator.get())) return w;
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
      if (!bytes.isEmpty()) {
        auto answer = nlohmann::json::parse(bytes.toStdString(), nullptr, false);
        benchmark::DoNotOptimize(answer);
      }
      reply->deleteLater();
    }
    bench::dropDeletedReplies();
  }
}
BENCHMARK(BM_MainRoad_BareNetworkAccessManager)->Iterations(kOrders)->Unit(benchmark::kMillisecond);

}  // namespace
