// The order details dialog of a 300-line order, from construction to its
// lines painted, beside a bare QListView over a 300-row model painted in the
// same window.
#include <benchmark/benchmark.h>

#include <QListView>
#include <QStringListModel>
#include <string>
#include <vector>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "bench/cashier/dialog_bench.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"

namespace {

// Builds one set of order lines for each benchmark before its loop, then shows them either in the
// details dialog or as text rows in a plain list. The dialog side makes a new input and a new
// modal on each pass, and the list side a new view, row list and model. The windows are made once
// and reused by all passes of their benchmark.
constexpr int kLines = 300;
const QSize kWindow(1366, 768);

core::List<core::OrderItem> lines() {
  std::vector<core::OrderItem> made;
  for (int i = 0; i < kLines; ++i) {
    core::OrderItem line;
    line.id = "line-" + std::to_string(i);
    // Names repeat every 60 lines, so each one appears five times, while the ids stay unique.
    line.productName = "Osh " + std::to_string(i % 60);
    line.quantity = 1 + i % 3;
    line.unitPrice = 30000;
    // Keeps the total in step with the quantity: i = 2 gives quantity 3 and a total of 90000.
    line.totalPrice = 30000.0 * static_cast<double>(line.quantity);
    // Puts a note on 43 of the 300 lines (0, 7, up to 294), so the dialog gets lines both with and
    // without one.
    if (i % 7 == 0) line.note = "No onion";
    made.push_back(std::move(line));
  }
  return made;
}

void BM_OrderDetails300_OpenToPainted(benchmark::State& state) {
  bench::application();
  const auto items = lines();
  bench::BenchTill till({.user = core::User{}});
  bench::DialogWindow window(till.container->read(cashier::timerFactoryProvider), kWindow);
  for (auto _ : state) {
    // Made anew on each pass because it is moved into the modal below. The sums are fixed figures,
    // not added up from the lines.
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
        *till.container, window.navigator(), std::move(input));
    window.openToPainted(state, modal);
  }
}
BENCHMARK(BM_OrderDetails300_OpenToPainted)->Unit(benchmark::kMillisecond);

void BM_OrderDetails300_PlainListView(benchmark::State& state) {
  bench::application();
  const auto items = lines();
  bench::ReferenceWindow window(kWindow);
  for (auto _ : state) {
    auto* view = new QListView;
    QStringList rows;
    for (const core::OrderItem& line : items) {
      rows << QString::number(line.quantity) + QStringLiteral(" ") +
                  QString::fromStdString(line.productName);
    }
    view->setModel(new QStringListModel(rows, view));
    window.painted(state, view);
  }
}
BENCHMARK(BM_OrderDetails300_PlainListView)->Unit(benchmark::kMillisecond);

}  // namespace
