// One line added to a 100-line order on the terminal, from the engine's call
// to the receipt column painted offscreen, beside a bare QListView over a
// 100-row model that appends one row and paints. The ratio of the medians is
// the figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QListView>
#include <QStandardItemModel>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/l10n/locale_notifier.h"

namespace {

constexpr int kLines = 100;
const QSize kWindow(1280, 800);

core::Order hundredLines() {
  core::Order order = cashier::twoLineOrder();
  std::vector<core::OrderItem> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    core::OrderItem line = cashier::pendingLine("l" + std::to_string(i));
    line.guestNo = 1 + i % 2;
    lines.push_back(std::move(line));
  }
  order.items = lines;
  order.guestCount = 2;
  return order;
}

// Member order matters: `till` is built first because `container` is a borrowed pointer into it.
struct Rig {
  Rig()
      : till({.user = cashier::staff("w1"), .overrides = overrides()}),
        container(till.container.get()) {
    container->read(cashier::localeProvider.notifier())
        .setState(cashier::AppLocale{"en", std::nullopt});
    QCoro::waitFor(engine().attachOrder(hundredLines(), 5));
    // Saved after the attach has finished, since waitFor blocks until the coroutine ends, so a
    // benchmark can go back to exactly 100 lines before each add.
    start = engine().state();
    cashier::CashierTerminal::Inputs inputs;
    inputs.user = cashier::staff("w1");
    terminal.reset(cashier::makeConsumerWidget<cashier::CashierTerminal>(*container, inputs));
    // With this attribute show() still lays the window out at kWindow, so grab() paints real
    // geometry with nothing on the display.
    terminal->setAttribute(Qt::WA_DontShowOnScreen);
    terminal->resize(kWindow);
    terminal->show();
    container->flush();
  }

  static std::vector<cashier::Override> overrides() {
    auto all = bench::offlineOverrides();
    all.push_back(cashier::employeesProvider.overrideWithValue(
        std::vector<core::User>{cashier::staff("w1")}));
    return all;
  }

  // The rig goes at exit, after the main thread's Qt data: a shown window
  // destroyed then reads freed memory, so it is left to the process's end.
  ~Rig() { (void)terminal.release(); }

  cashier::CurrentOrderNotifier& engine() { return till.engine(); }

  bench::BenchTill till;
  cashier::ProviderContainer* container;
  cashier::CurrentOrderState start;
  std::unique_ptr<cashier::CashierTerminal> terminal;
};

// Built on the first call and then shared: the first benchmark drives it, the second only asks it
// for the column's size.
Rig& rig() {
  static Rig r;
  return r;
}

void BM_TerminalAddLine100_ColumnRepainted(benchmark::State& state) {
  auto& r = rig();
  const core::Product product = bench::somsa();
  QWidget* column = r.terminal->receiptColumn();
  for (auto _ : state) {
    state.PauseTiming();
    // Undoes the add of the pass before, so the order doesn't grow from 100 to 101, 102 and on.
    // Flushing and grabbing here keeps the cost of that reset out of the timed part.
    r.engine().setState(r.start);
    r.container->flush();
    benchmark::DoNotOptimize(column->grab());
    state.ResumeTiming();
    const bool added = QCoro::waitFor(r.engine().addItem(2, product));
    r.container->flush();
    benchmark::DoNotOptimize(column->grab());
    if (!added) state.SkipWithError("the add was refused");
  }
  // Model rows are not order lines one for one: after a last pass that adds to 100 lines the model
  // must hold 104.
  if (r.terminal->receiptColumn()->lines()->model()->rowCount() != kLines + 4) {
    state.SkipWithError("the column did not follow");
  }
}
// Repetitions make the library report a median, which one run would not give.
BENCHMARK(BM_TerminalAddLine100_ColumnRepainted)->Unit(benchmark::kMicrosecond)->Repetitions(7);

void BM_TerminalAddLine100_BareListView(benchmark::State& state) {
  // Qt needs its application object before a widget is built, and the view below is created before
  // rig() is called.
  bench::application();
  QStandardItemModel model;
  for (int i = 0; i < kLines; ++i) model.appendRow(new QStandardItem(QString::number(i)));
  QListView view;
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.setModel(&model);
  // The same size as the receipt column, so both sides paint an equal area.
  view.resize(rig().terminal->receiptColumn()->size());
  view.show();
  for (auto _ : state) {
    state.PauseTiming();
    // Drops the row the last pass appended, 101 back to 100; on the first pass it changes nothing.
    model.setRowCount(kLines);
    benchmark::DoNotOptimize(view.grab());
    state.ResumeTiming();
    model.appendRow(new QStandardItem(QStringLiteral("Somsa")));
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_TerminalAddLine100_BareListView)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace
