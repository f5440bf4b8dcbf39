// The ready dishes dialog's table over 500 ready dishes, from opening to its
// first paint, beside a bare QTableView of 500 rows and 6 columns painted in
// the same window.
#include <benchmark/benchmark.h>

#include <QStandardItemModel>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "bench/cashier/dialog_bench.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/modals/ready_dishes_modal.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"

namespace {

// Feeds one generated list of dishes to two timed loops. The first replaces a till's ready dish
// and employee providers with fixed values, then has the dialog built on that till's container
// again in each pass. The second copies the same rows into an item model under a plain view.
// Lists, till and windows are made before the loops, so they are not part of the measured time.
constexpr int kDishes = 500;
const QSize kWindow(1366, 768);

core::List<cashier::ReadyDish> dishes() {
  std::vector<cashier::ReadyDish> made;
  for (int i = 0; i < kDishes; ++i) {
    cashier::ReadyDish d;
    // Integer division puts three consecutive rows on one order: rows 0 to 2 share order-0, while
    // the last order, order-166, holds just rows 498 and 499.
    d.orderId = "order-" + std::to_string(i / 3);
    d.itemId = "line-" + std::to_string(i);
    d.productName = "Osh " + std::to_string(i % 60);
    d.hasTable = i % 2 == 0;
    if (d.hasTable) d.tableLabel = "Stol " + std::to_string(i % 40);
    d.orderNumber = "A-" + std::to_string(i / 3);
    d.waiterId = "w" + std::to_string(i % 6);
    // Agrees with whole below: an even row has 1 of 2 ready and is partial, an odd row has 2 of 2
    // and is whole.
    d.readyQuantity = 1 + i % 2;
    d.totalQuantity = 2;
    d.whole = i % 2 == 1;
    made.push_back(std::move(d));
  }
  return made;
}

// The ids w0 to w5 are the ones dishes() assigns with i % 6, so the two counts have to change
// together.
std::vector<core::User> waiters() {
  std::vector<core::User> staff;
  for (int i = 0; i < 6; ++i) {
    core::User u;
    u.id = "w" + std::to_string(i);
    u.name = "Waiter " + std::to_string(i);
    staff.push_back(u);
  }
  return staff;
}

void BM_ReadyDishesModal500_OpenToPainted(benchmark::State& state) {
  bench::application();
  const auto list = dishes();
  bench::BenchTill till(
      {.user = core::User{},
       .overrides = {cashier::readyDishesProvider.overrideWithValue(
                         cashier::AsyncValue<core::List<cashier::ReadyDish>>::data(list)),
                     cashier::newReadyDishesProvider.overrideWithValue(list),
                     cashier::employeesProvider.overrideWithValue(waiters())}});
  bench::DialogWindow window(till.container->read(cashier::timerFactoryProvider), kWindow);
  for (auto _ : state) {
    window.openToPainted(state, cashier::makeConsumerWidget<cashier::ReadyDishesModal>(
                                    *till.container, window.navigator()));
  }
}
BENCHMARK(BM_ReadyDishesModal500_OpenToPainted)->Unit(benchmark::kMillisecond);

void BM_ReadyDishesModal500_PlainTableView(benchmark::State& state) {
  bench::application();
  const auto list = dishes();
  bench::ReferenceWindow window(kWindow);
  for (auto _ : state) {
    auto* view = new QTableView;
    // The view is the model's parent, so deleting the view also frees the model and the 3,000
    // items it owns.
    auto* model = new QStandardItemModel(kDishes, 6, view);
    for (int row = 0; row < kDishes; ++row) {
      const auto& d = list[static_cast<std::size_t>(row)];
      const QString texts[6] = {QString::fromStdString(*d.waiterId),
                                QStringLiteral("Dine in"),
                                QString::fromStdString(d.tableLabel.value_or("")),
                                QString::fromStdString(*d.orderNumber),
                                QString::fromStdString(d.productName),
                                d.whole ? QStringLiteral("READY") : QStringLiteral("1/2 ready")};
      for (int c = 0; c < 6; ++c) model->setItem(row, c, new QStandardItem(texts[c]));
    }
    // Attached once the model is full, so the view does not react to a change signal for each
    // cell.
    view->setModel(model);
    window.painted(state, view);
  }
}
BENCHMARK(BM_ReadyDishesModal500_PlainTableView)->Unit(benchmark::kMillisecond);

}  // namespace
