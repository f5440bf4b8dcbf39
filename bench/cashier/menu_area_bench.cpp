// The terminal's menu side over the real menu cache with 100, 500, 1,000 or
// 5,000 products, from its creation to the first paint of the product grid
// with one category selected, beside a bare SELECT of the same rows from the
// same file plus a QListView over a model of as many rows painted in the same
// window. The ratio of the two at each size is the figure.
//
// The menu opens inside a window kept for the process, as the till's terminal
// opens inside its main window. Made as a window of its own each run, its
// backing store and the grab were two fresh 4 MB images a run, which the
// allocator handed back to the system and faulted in again: a quarter of the
// run, and a cost the till never has. The window is paced as the till's is:
// unpaced, it painted every state the loading passed through, up to three a
// run, where the till paints at most one a frame.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/pos/data/menu_repository.h"
#include "local_db/database/app_database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QListView>
#include <QPixmapCache>
#include <QStringListModel>
#include <QWidget>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_json.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/frame_pacer.h"
#include "cashier/features/pos/presentation/menu_area_rules.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "core/utils/logger.h"
#include "local_db/dao/categories_dao.h"
#include "local_db/dao/products_dao.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace {

// The generated menu spreads its products over 40 categories, "c0" to "c39".
constexpr int kCategories = 40;
const char* const kChosenCategory = "c7";
const QSize kWindow(1280, 800);

QCoro::Task<> stored(local_db::DbFuture<void> write) {
  co_await std::move(write);
}

struct Rig {
  explicit Rig(int productCount) : products(productCount) {
    bench::application();
    core::setRootLogLevel(core::LogLevel::warning);
    timers = std::make_shared<cashier::QtTimerFactory>();
    db = cashier::openCashierDatabase(dir.path(), timers);
    const std::vector<core::Product> menu = bench::menuProducts(products);
    std::vector<core::Category> categories;
    for (int c = 0; c < kCategories; ++c) {
      core::Category category;
      category.id = "c" + std::to_string(c);
      category.deviceId = "dev-01";
      category.name = "Bo'lim " + std::to_string(c);
      category.sortOrder = c;
      categories.push_back(category);
    }
    for (const core::Product& product : menu) {
      if (product.trackStock && product.stock.value_or(0.0) <= 0.0) ++soldOut;
    }
    auto write = test_support::startTask(stored(db->productsDao().replaceAll(menu)));
    test_support::waitUntil([&] { return write->done; }, std::chrono::seconds(30));
    auto sections = test_support::startTask(stored(db->categoriesDao().replaceAll(categories)));
    test_support::waitUntil([&] { return sections->done; }, std::chrono::seconds(30));
    // The menu's refresh from the server fails at once: only the cache shows.
    server.start();
    cashier::ConnectionConfig config{
        server.baseUrl().toString().toStdString(), "srv", "b", "till", std::nullopt, false};
    api = std::make_shared<cashier::ApiClient>(config, timers);
    window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(kWindow);
    // As the till paces its window.
    cashier::FramePacer::install(window.get(), timers);
    window->show();
  }

  int products;
  test_support::TempDir dir;
  std::shared_ptr<cashier::TimerFactory> timers;
  std::shared_ptr<local_db::AppDatabase> db;
  test_support::PosServerDouble server;
  std::shared_ptr<cashier::ApiClient> api;
  std::unique_ptr<QWidget> window;
  // Tracked products out of stock, which the menu leaves out.
  int soldOut = 0;
};

// Left to the process's end, as the application is.
Rig& rig(int products) {
  static auto* rigs = new std::map<int, std::unique_ptr<Rig>>;
  auto& r = (*rigs)[products];
  if (!r) r = std::make_unique<Rig>(products);
  return *r;
}

void BM_MenuArea_FirstGridPaint(benchmark::State& state) {
  Rig& r = rig(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto owned = std::make_unique<cashier::ProviderContainer>(
        std::vector{cashier::apiClientProvider.overrideWithValue(r.api),
                    cashier::databaseProvider.overrideWithValue(r.db),
                    cashier::timerFactoryProvider.overrideWithValue(r.timers)});
    cashier::ProviderContainer& container = *owned;
    std::unique_ptr<cashier::TerminalMenuArea> area(
        cashier::makeConsumerWidget<cashier::TerminalMenuArea>(
            container, false, cashier::TerminalMenuArea::Actions{}, r.window.get()));
    area->setGeometry(r.window->rect());
    area->show();
    cashier::ProductGrid* grid = area->productGrid();
    const QString key = QStringLiteral("menu-category-") + QString::fromUtf8(kChosenCategory);
    // What the menu is to show, by its own rules over the cache as read back.
    const auto shownFor = [&](const std::optional<std::string>& category) -> int64_t {
      const auto cached = container.read(cashier::allProductsProvider);
      if (!cached.hasValue()) return -1;
      return cashier::visibleProductCount(*cached.value(), category, QString());
    };
    // Woken by the loop's own events: a polling wait's sleeps would count as
    // the menu's time.
    if (!test_support::waitOnLoopUntil(
            [&] {
              const int64_t shown = shownFor(std::nullopt);
              return shown == r.products - r.soldOut && grid->model()->rowCount() == shown &&
                     area->findChild<QWidget*>(key) != nullptr;
            },
            std::chrono::seconds(30))) {
      state.SkipWithError("the menu did not show the cached products and categories");
      break;
    }
    QTest::mouseClick(area->findChild<QWidget*>(key), Qt::LeftButton);
    if (grid->model()->rowCount() != shownFor(kChosenCategory) || shownFor(kChosenCategory) == 0) {
      state.SkipWithError("choosing the category did not narrow the grid");
      break;
    }
    benchmark::DoNotOptimize(area->grab());
    state.counters["shown"] = grid->model()->rowCount();
    // Closing the terminal comes after the first painted grid.
    state.PauseTiming();
    area.reset();
    owned.reset();
    // The grid keeps its tiles' pictures for the process: each run makes them afresh.
    QPixmapCache::clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuArea_FirstGridPaint)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

void BM_MenuArea_BareSelectAndListView(benchmark::State& state) {
  Rig& r = rig(static_cast<int>(state.range(0)));
  const std::string file = (r.dir.path() / "cashier.db").string();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM products;", -1, &select, nullptr);
    QStringList names;
    const int columns = sqlite3_column_count(select);
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(select, c));
      names.push_back(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    auto model = std::make_unique<QStringListModel>(names);
    auto view = std::make_unique<QListView>();
    view->setModel(model.get());
    view->setViewMode(QListView::IconMode);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(kWindow);
    view->show();
    benchmark::DoNotOptimize(view->grab());
    // As for the till, closing the view is left out.
    state.PauseTiming();
    view.reset();
    model.reset();
    names = QStringList();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuArea_BareSelectAndListView)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
