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
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/payment/providers/tax_integration_providers.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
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

struct Rig {
  Rig() {
    bench::application();
    container = std::make_unique<cashier::ProviderContainer>(std::vector<cashier::Override>{
        cashier::timerFactoryProvider.overrideWithValue(
            std::shared_ptr<cashier::TimerFactory>(std::make_shared<cashier::QtTimerFactory>())),
        cashier::currentUserProvider.overrideWith(
            [] { return std::make_unique<cashier::SignedIn>(cashier::staff("w1")); }),
        cashier::taxIntegrationEnabledStrictProvider.overrideWithValue(false),
        cashier::branchSettingsProvider.overrideWith([] {
          return std::make_unique<cashier::FixedBranchSettings>(
              nlohmann::json{{"serviceChargeEnabled", true}, {"serviceChargeRate", 10}});
        }),
        cashier::employeesProvider.overrideWithValue(std::vector<core::User>{cashier::staff("w1")}),
        cashier::tablesProvider.overrideWith(
            [](cashier::Ref&) { return std::optional<std::vector<core::RestaurantTable>>(); }),
        cashier::roomsProvider.overrideWith(
            [](cashier::Ref&) { return std::optional<std::vector<core::Room>>(); }),
    });
    container->read(cashier::localeProvider.notifier())
        .setState(cashier::AppLocale{"en", std::nullopt});
    QCoro::waitFor(engine().attachOrder(hundredLines(), 5));
    start = engine().state();
    cashier::CashierTerminal::Inputs inputs;
    inputs.user = cashier::staff("w1");
    terminal.reset(cashier::makeConsumerWidget<cashier::CashierTerminal>(*container, inputs));
    terminal->setAttribute(Qt::WA_DontShowOnScreen);
    terminal->resize(kWindow);
    terminal->show();
    container->flush();
  }

  cashier::CurrentOrderNotifier& engine() {
    return container->read(cashier::currentOrderProvider.notifier());
  }

  std::unique_ptr<cashier::ProviderContainer> container;
  cashier::CurrentOrderState start;
  std::unique_ptr<cashier::CashierTerminal> terminal;
};

Rig& rig() {
  static Rig r;
  return r;
}

core::Product somsa() {
  core::Product p;
  p.id = "somsa";
  p.name = "Somsa";
  p.price = 12000;
  return p;
}

void BM_TerminalAddLine100_ColumnRepainted(benchmark::State& state) {
  auto& r = rig();
  const core::Product product = somsa();
  QWidget* column = r.terminal->receiptColumn();
  for (auto _ : state) {
    state.PauseTiming();
    r.engine().setState(r.start);
    r.container->flush();
    benchmark::DoNotOptimize(column->grab());
    state.ResumeTiming();
    const bool added = QCoro::waitFor(r.engine().addItem(2, product));
    r.container->flush();
    benchmark::DoNotOptimize(column->grab());
    if (!added) state.SkipWithError("the add was refused");
  }
  if (r.terminal->receiptColumn()->lines()->model()->rowCount() != kLines + 4) {
    state.SkipWithError("the column did not follow");
  }
}
BENCHMARK(BM_TerminalAddLine100_ColumnRepainted)->Unit(benchmark::kMicrosecond)->Repetitions(7);

void BM_TerminalAddLine100_BareListView(benchmark::State& state) {
  bench::application();
  QStandardItemModel model;
  for (int i = 0; i < kLines; ++i) model.appendRow(new QStandardItem(QString::number(i)));
  QListView view;
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.setModel(&model);
  view.resize(rig().terminal->receiptColumn()->size());
  view.show();
  for (auto _ : state) {
    state.PauseTiming();
    model.setRowCount(kLines);
    benchmark::DoNotOptimize(view.grab());
    state.ResumeTiming();
    model.appendRow(new QStandardItem(QStringLiteral("Somsa")));
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_TerminalAddLine100_BareListView)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace
