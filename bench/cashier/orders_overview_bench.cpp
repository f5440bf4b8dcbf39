// One search keystroke over 2,000 orders of the desktop orders overview in a
// 1440 by 900 window, from the text change to the grid's rows laid out anew,
// beside a bare QListView whose model is reset with the rows the same text
// keeps, made afresh from the orders, and laid out. The ratio is the figure.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include "bench/cashier/bench_application.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "core/utils/logger.h"

namespace {

const QSize kWindow(1440, 900);
constexpr int kOrders = 2000;

const std::vector<core::Order>& orders() {
  static const auto* list = [] {
    bench::application();
    core::setRootLogLevel(core::LogLevel::warning);
    auto* made = new std::vector<core::Order>();
    for (int i = 0; i < kOrders; ++i) {
      core::Order o;
      o.id = "order-" + std::to_string(i);
      o.orderNumber = "N-" + std::to_string(i);
      o.status = core::OrderStatus::confirmed;
      o.createdAt = core::DateTime::utc(2025, 3, 5, 8, 0, 0).add(std::chrono::seconds(i));
      o.total = 45000;
      o.waiterId = "w" + std::to_string(i % 7);
      made->push_back(std::move(o));
    }
    return made;
  }();
  return *list;
}

// Every keystroke alternates between a text that keeps all orders and one
// that keeps about a tenth, so that each one changes the grid.
void BM_OrdersOverview2000_SearchKeystroke(benchmark::State& state) {
  const std::vector<core::Order>& all = orders();
  cashier::StreamController<core::List<core::Order>> active;
  cashier::ProviderContainer container(std::vector{
      cashier::timerFactoryProvider.overrideWithValue(
          std::shared_ptr<cashier::TimerFactory>(std::make_shared<cashier::QtTimerFactory>())),
      cashier::activeOrdersProvider.overrideWith([&](cashier::Ref&) { return active.stream(); })});
  cashier::OrdersOverviewDesktopOptions options;
  options.initialTab = cashier::OrdersInitialTab::active;
  std::unique_ptr<cashier::OrdersOverviewDesktop> view(
      cashier::makeConsumerWidget<cashier::OrdersOverviewDesktop>(container, options));
  view->setAttribute(Qt::WA_DontShowOnScreen);
  view->resize(kWindow);
  view->show();
  active.add(core::List<core::Order>(all));
  for (int i = 0; i < 100 && view->grid()->model()->rowCount() != kOrders; ++i) {
    QCoreApplication::processEvents();
  }
  if (view->grid()->model()->rowCount() != kOrders) {
    state.SkipWithError("the orders never reached the grid");
    return;
  }
  auto* search = view->findChild<QLineEdit*>(QStringLiteral("orders-search"));
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    search->setText(narrow ? QStringLiteral("N-1") : QString());
    view->grid()->doItemsLayout();
    benchmark::DoNotOptimize(view->grid()->model()->rowCount());
  }
}
BENCHMARK(BM_OrdersOverview2000_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_OrdersOverview2000_BareListViewReset(benchmark::State& state) {
  const std::vector<core::Order>& all = orders();
  QStringListModel model;
  QListView view;
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.setViewMode(QListView::IconMode);
  view.setFlow(QListView::LeftToRight);
  view.setWrapping(true);
  view.setUniformItemSizes(true);
  view.resize(kWindow);
  view.setModel(&model);
  view.show();
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(all.size()));
    for (const core::Order& o : all) {
      if (!narrow || o.orderNumber->find("N-1") != std::string::npos) {
        rows.push_back(QString::fromStdString(*o.orderNumber));
      }
    }
    model.setStringList(rows);
    view.doItemsLayout();
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_OrdersOverview2000_BareListViewReset)->Unit(benchmark::kMillisecond);

}  // namespace
