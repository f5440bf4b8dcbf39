// The order details dialog of a 300-line order, from construction to its
// lines painted, beside a bare QListView over a 300-row model painted in the
// same window.
#include <benchmark/benchmark.h>

#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "ui_kit/app_theme.h"

namespace {

constexpr int kLines = 300;
const QSize kWindow(1366, 768);

core::List<core::OrderItem> lines() {
  std::vector<core::OrderItem> made;
  for (int i = 0; i < kLines; ++i) {
    core::OrderItem line;
    line.id = "line-" + std::to_string(i);
    line.productName = "Osh " + std::to_string(i % 60);
    line.quantity = 1 + i % 3;
    line.unitPrice = 30000;
    line.totalPrice = 30000.0 * static_cast<double>(line.quantity);
    if (i % 7 == 0) line.note = "No onion";
    made.push_back(std::move(line));
  }
  return made;
}

void BM_OrderDetails300_OpenToPainted(benchmark::State& state) {
  bench::application();
  const auto items = lines();
  bench::BenchTill till({.user = core::User{}});
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  ui_kit::AppTheme::light().applyTo(&window);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* navigator = new cashier::Navigator(till.container->read(cashier::timerFactoryProvider));
  column->addWidget(navigator);
  (void)navigator->push(cashier::pageRoute(new QWidget, QStringLiteral("below")));
  window.resize(kWindow);
  window.show();
  for (auto _ : state) {
    cashier::OrderDetailsInput input{.lines = items,
                                     .subtotal = 100,
                                     .tax = 0,
                                     .total = 100,
                                     .orderType = core::OrderType::dineIn,
                                     .source = core::OrderSource::own,
                                     .tableNumber = 3,
                                     .onAddItems = {},
                                     .onPay = {},
                                     .order = std::nullopt};
    auto* modal = cashier::makeConsumerWidget<cashier::OrderDetailsModal>(
        *till.container, navigator, std::move(input));
    (void)navigator->push(cashier::dialogRoute(modal));
    benchmark::DoNotOptimize(window.grab());
    // Closing is not what is measured.
    state.PauseTiming();
    navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OrderDetails300_OpenToPainted)->Unit(benchmark::kMillisecond);

void BM_OrderDetails300_PlainListView(benchmark::State& state) {
  bench::application();
  const auto items = lines();
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  window.resize(kWindow);
  window.show();
  for (auto _ : state) {
    auto* view = new QListView;
    QStringList rows;
    for (const core::OrderItem& line : items) {
      rows << QString::number(line.quantity) + QStringLiteral(" ") +
                  QString::fromStdString(line.productName);
    }
    view->setModel(new QStringListModel(rows, view));
    column->addWidget(view);
    // A layout shows its new child on a later turn: shown and laid out now,
    // or the grab would paint an empty window.
    view->show();
    column->activate();
    benchmark::DoNotOptimize(window.grab());
    state.PauseTiming();
    delete view;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OrderDetails300_PlainListView)->Unit(benchmark::kMillisecond);

}  // namespace
