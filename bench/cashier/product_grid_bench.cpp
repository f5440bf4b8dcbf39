// The product grid of 5,000 products as tiles in a 1280 by 800 window, beside
// a bare QListView over a string model of as many rows in the same window:
// from construction to the first paint, and one product's count changed in
// the order beside a bare dataChanged of one row. The ratios are the figures.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/product.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QListView>
#include <QPixmapCache>
#include <QStringListModel>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_json.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/menu_area_rules.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "core/utils/logger.h"

namespace {

// Times the product grid in two pairs, each against a bare QListView: construction up to the first
// grab, and one changed row in a view that has already been painted. All four benchmarks take
// their rows from one shared product list, and the first call for that list also sets up the
// application, so it comes before any widget is made. In the count benchmark the change goes from
// an order built here through the current-order engine to the grid, and the run ends in an error
// if the grid does not hold the last quantity.
const QSize kWindow(1280, 800);
constexpr int kProducts = 5000;

const core::List<core::Product>& products() {
  // Built once, on the first call, and never deleted, so the reference stays valid until the
  // process ends and no benchmark pays for the list inside its loop.
  static const auto* list = [] {
    bench::application();
    core::setRootLogLevel(core::LogLevel::warning);
    std::vector<core::Product> menu = bench::menuProducts(kProducts);
    for (core::Product& p : menu) p.isAvailable = true;
    return new core::List<core::Product>(std::move(menu));
  }();
  return *list;
}

// The shape comes from default settings and the full window width, so both grid benchmarks lay out
// alike.
cashier::ProductGridLayout tiles() {
  return cashier::productGridShape(kWindow, kWindow.width(), false, cashier::PosSettings{}, 1.0)
      .layout;
}

void BM_ProductGrid5000_FirstPaint(benchmark::State& state) {
  const core::List<core::Product>& menu = products();
  for (auto _ : state) {
    auto grid = std::make_unique<cashier::ProductGrid>();
    // The widget goes through show and layout without appearing on screen; the grab below then
    // paints it into a pixmap at once, without waiting for a paint event.
    grid->setAttribute(Qt::WA_DontShowOnScreen);
    grid->resize(kWindow);
    grid->setGridLayout(tiles());
    grid->setProducts(menu);
    grid->show();
    benchmark::DoNotOptimize(grid->grab());
    // Teardown stays outside the figure, here and in the list view's loop.
    state.PauseTiming();
    grid.reset();
    // Each first paint makes its tiles' pictures afresh.
    QPixmapCache::clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProductGrid5000_FirstPaint)->Unit(benchmark::kMillisecond);

void BM_ProductGrid5000_BareListView(benchmark::State& state) {
  QStringList names;
  // The conversion to QString is done before the loop; only the model's and view's own work is
  // timed.
  for (const core::Product& p : products()) names.push_back(QString::fromStdString(p.name));
  for (auto _ : state) {
    auto model = std::make_unique<QStringListModel>(names);
    auto view = std::make_unique<QListView>();
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setViewMode(QListView::IconMode);
    view->setUniformItemSizes(true);
    view->resize(kWindow);
    view->setModel(model.get());
    view->show();
    benchmark::DoNotOptimize(view->grab());
    state.PauseTiming();
    // setModel does not take ownership, so the view goes first and never points at a destroyed
    // model.
    view.reset();
    model.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProductGrid5000_BareListView)->Unit(benchmark::kMillisecond);

core::OrderItem line(const core::Product& product, int64_t quantity) {
  core::OrderItem item;
  item.id = "line-" + product.id;
  item.productId = product.id;
  item.productName = product.name;
  item.quantity = quantity;
  return item;
}

// One line's quantity up by one, through the order engine's own state, until
// the changed card is painted.
void BM_ProductGrid5000_OneCountChanged(benchmark::State& state) {
  const core::List<core::Product>& menu = products();
  // Declared before the grid, so that it is destroyed after the widget that was made with it.
  cashier::ProviderContainer container(std::vector{cashier::timerFactoryProvider.overrideWithValue(
      std::shared_ptr<cashier::TimerFactory>(std::make_shared<cashier::QtTimerFactory>()))});
  std::unique_ptr<cashier::ProductGrid> grid(
      cashier::makeConsumerWidget<cashier::ProductGrid>(container));
  grid->setAttribute(Qt::WA_DontShowOnScreen);
  grid->resize(kWindow);
  grid->setGridLayout(tiles());
  grid->setProducts(menu);
  grid->show();
  // The first paint happens here, before the loop, so the iterations time only updates.
  benchmark::DoNotOptimize(grid->grab());
  auto& engine = container.read(cashier::currentOrderProvider.notifier());
  core::Order order;
  order.id = "o1";
  std::vector<core::OrderItem> lines;
  // Lines follow the menu's order, so lines[3] belongs to the product at index 3, the one whose
  // count is read back below.
  for (int i = 0; i < 25; ++i) lines.push_back(line(menu[static_cast<size_t>(i)], 1));
  int64_t quantity = 1;
  for (auto _ : state) {
    // Raised before use: the first iteration sends 2, and no iteration repeats the quantity
    // already in the order.
    lines[3].quantity = ++quantity;
    order.items = core::List<core::OrderItem>(lines);
    engine.setState(engine.state().copyWith({.order = order}));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(grid->countAt(3));
  }
  // Quantity starts at 1 and rises once per iteration, so after 100 iterations the grid must say
  // 101. Without this check, a change that never reached the grid would pass as a fast one.
  if (grid->countAt(3) != quantity) state.SkipWithError("the count did not follow the order");
}
BENCHMARK(BM_ProductGrid5000_OneCountChanged)->Unit(benchmark::kMicrosecond);

void BM_ProductGrid5000_BareOneRowChanged(benchmark::State& state) {
  QStringList names;
  for (const core::Product& p : products()) names.push_back(QString::fromStdString(p.name));
  QStringListModel model(names);
  QListView view;
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.setViewMode(QListView::IconMode);
  view.setUniformItemSizes(true);
  view.resize(kWindow);
  view.setModel(&model);
  view.show();
  benchmark::DoNotOptimize(view.grab());
  int64_t quantity = 1;
  for (auto _ : state) {
    // The text is built from the untouched names[3], so it reads " x2", then " x3", and does not
    // grow by a suffix each time. It differs on every pass, so setData has a real change to
    // announce.
    model.setData(model.index(3),
                  QString(names[3] + QStringLiteral(" x") + QString::number(++quantity)));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(model.index(3).data());
  }
}
BENCHMARK(BM_ProductGrid5000_BareOneRowChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
