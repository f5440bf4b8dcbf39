// The hall's grid built over 300 tables, shown and painted offscreen, beside
// a list view over a plain model of the same 300 names, both in the till's
// theme at the same cell pitch; the whole screen's first build and one
// keystroke of the search over those tables reported beside them.
#include <benchmark/benchmark.h>

#include <QListView>
#include <QPixmap>
#include <QStringListModel>
#include <QVBoxLayout>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/hall_grid.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace {

constexpr int kTables = 300;
const QSize kWindow(1280, 800);

std::vector<core::Room> rooms() {
  std::vector<core::Room> out;
  for (int i = 0; i < 5; ++i) {
    core::Room r;
    r.id = "r" + std::to_string(i);
    r.name = "Zal " + std::to_string(i + 1);
    r.displayOrder = i;
    out.push_back(r);
  }
  return out;
}

// Every third table occupied, spread over five rooms.
std::vector<core::RestaurantTable> tables() {
  std::vector<core::RestaurantTable> out;
  for (int i = 0; i < kTables; ++i) {
    core::RestaurantTable t;
    t.id = "t" + std::to_string(i + 1);
    t.number = i + 1;
    t.roomId = "r" + std::to_string(i % 5);
    t.section = "Zal";
    t.capacity = 4;
    t.status = i % 3 == 1 ? core::TableStatus::occupied : core::TableStatus::free;
    out.push_back(t);
  }
  return out;
}

// The hall in its window, as the shell shows it.
struct Hall {
  explicit Hall(cashier::ProviderContainer& container) {
    window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    ui_kit::AppTheme::light().applyTo(window.get());
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* scope = cashier::makeConsumerWidget<cashier::PosSettingsScope>(container);
    column->addWidget(scope);
    auto* navigator = new cashier::Navigator(container.read(cashier::timerFactoryProvider));
    scope->setChild(navigator);
    screen = cashier::makeConsumerWidget<cashier::FloorPlanScreen>(
        container, cashier::FloorPlanScreen::Inputs{.onTableSelected = [](auto&&...) {},
                                                    .onOrderType = [](auto) {}});
    (void)navigator->push(cashier::pageRoute(screen, QStringLiteral("hall")));
    window->resize(kWindow);
    window->show();
    test_support::waitOnLoopUntil(
        [&] { return screen->grid()->isVisible() && screen->grid()->builtCells() > 0; });
  }
  std::unique_ptr<QWidget> window;
  cashier::FloorPlanScreen* screen = nullptr;
};

bench::BenchTill hallTill() {
  return bench::BenchTill(
      {.user = core::User{},
       .served = true,
       .overrides = {cashier::tablesProvider.overrideWithValue(
                         std::optional<std::vector<core::RestaurantTable>>(tables())),
                     cashier::roomsProvider.overrideWithValue(
                         std::optional<std::vector<core::Room>>(rooms()))}});
}

// A themed window under a settings holder, made once: what both the grid and
// the list view are built in.
struct Stage {
  explicit Stage(cashier::ProviderContainer& container) {
    window->setAttribute(Qt::WA_DontShowOnScreen);
    ui_kit::AppTheme::light().applyTo(window.get());
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    scope = cashier::makeConsumerWidget<cashier::PosSettingsScope>(container);
    column->addWidget(scope);
    window->resize(kWindow);
    window->show();
  }
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  cashier::PosSettingsScope* scope = nullptr;
};

cashier::HallGrid::Model shownModel() {
  cashier::HallGrid::Model model{.phase = cashier::HallGrid::Phase::shown, .tables = tables()};
  for (const auto& t : model.tables) model.roomLabels.emplace(t.id, QStringLiteral("Zal"));
  return model;
}

void BM_HallGrid300_FirstBuild(benchmark::State& state) {
  bench::application();
  bench::BenchTill till = hallTill();
  Stage stage(*till.container);
  for (auto _ : state) {
    auto* grid = new cashier::HallGrid(
        *till.container, [](const auto&) {}, [] {});
    grid->setModel(shownModel());
    stage.scope->setChild(grid);
    test_support::waitOnLoopUntil([&] { return grid->isVisible() && grid->builtCells() > 0; });
    benchmark::DoNotOptimize(grid->grab());
    state.counters["cells"] = grid->builtCells();
    stage.scope->setChild(nullptr);
  }
}
BENCHMARK(BM_HallGrid300_FirstBuild)->Unit(benchmark::kMillisecond);

// The same 300 numbers in a list view laid out at the grid's own pitch.
void BM_HallGrid300_PlainListView(benchmark::State& state) {
  bench::application();
  bench::BenchTill till = hallTill();
  Stage stage(*till.container);
  QStringList names;
  for (const auto& t : tables()) names << QString::number(t.number);
  const cashier::HallGridSizing size =
      cashier::hallGridSizing(kWindow.width(), kWindow.width(), false, cashier::PosSettings{}, 1);
  const double inner = kWindow.width() - 2 * size.margin;
  const double cell = (inner - (size.columns - 1) * size.gap) / size.columns;
  for (auto _ : state) {
    auto* view = new QListView;
    view->setViewMode(QListView::IconMode);
    view->setGridSize(QSize(qRound(cell + size.gap), qRound(size.rowHeight + size.gap)));
    view->setModel(new QStringListModel(names, view));
    stage.scope->setChild(view);
    test_support::waitOnLoopUntil([&] { return view->isVisible(); });
    benchmark::DoNotOptimize(view->grab());
    stage.scope->setChild(nullptr);
  }
}
BENCHMARK(BM_HallGrid300_PlainListView)->Unit(benchmark::kMillisecond);

// The whole screen, as the shell shows it: settings holder, navigator,
// sidebar, toolbar and the cells in view.
void BM_HallGrid300_ScreenFirstBuild(benchmark::State& state) {
  bench::application();
  bench::BenchTill till = hallTill();
  for (auto _ : state) {
    Hall hall(*till.container);
    benchmark::DoNotOptimize(hall.window->grab());
  }
}
BENCHMARK(BM_HallGrid300_ScreenFirstBuild)->Unit(benchmark::kMillisecond);

// A "1" typed into the search and taken out again: two rebuilds of the grid.
void BM_HallGrid300_SearchKeystroke(benchmark::State& state) {
  bench::application();
  bench::BenchTill till = hallTill();
  Hall hall(*till.container);
  for (auto _ : state) {
    hall.screen->setSearch("1");
    hall.screen->setSearch("");
    benchmark::DoNotOptimize(hall.screen->grid()->builtCells());
  }
}
BENCHMARK(BM_HallGrid300_SearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
