// The move-table dialog over 500 tables, from opening to the grid painted,
// beside a bare QListView over a 500-row model painted in the same window.
#include <benchmark/benchmark.h>

// First: the records before any Qt header.
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

#include <QListView>
#include <QStringListModel>
#include <string>
#include <vector>

#include "bench/cashier/bench_application.h"
#include "bench/cashier/bench_till.h"
#include "bench/cashier/dialog_bench.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/presentation/modals/move_table_modal.h"

namespace {

// Times one dialog and one plain list over the same generated floor. The dialog gets its tables
// and rooms through provider overrides in a till made before the loop, while the list turns the
// same tables into text rows. Each iteration makes a fresh widget and hands it, with the benchmark
// state, to a window that outlives the loop.
constexpr int kTables = 500;
const QSize kWindow(1366, 768);

std::vector<core::RestaurantTable> floorTables() {
  std::vector<core::RestaurantTable> made;
  for (int i = 0; i < kTables; ++i) {
    core::RestaurantTable t;
    t.id = "t" + std::to_string(i);
    t.number = i + 1;
    // Spreads the tables evenly, 125 to a room. For i = 5 the table is "t5", number 6, in room
    // "r1", with capacity 7 and status value 2.
    t.roomId = "r" + std::to_string(i % 4);
    t.capacity = 2 + i % 6;
    t.status = static_cast<core::TableStatus>(i % 3);
    made.push_back(std::move(t));
  }
  return made;
}

std::vector<core::Room> floorRooms() {
  std::vector<core::Room> made;
  // The four ids must match the i % 4 in floorTables, or some tables would name a room that is not
  // in the list.
  for (int i = 0; i < 4; ++i) {
    core::Room r;
    r.id = "r" + std::to_string(i);
    r.name = "Zal " + std::to_string(i + 1);
    made.push_back(std::move(r));
  }
  return made;
}

void BM_MoveTableModal500_OpenToPainted(benchmark::State& state) {
  bench::application();
  // Made before the window, which reads its timer factory from this container, and so destroyed
  // after it.
  bench::BenchTill till({.user = core::User{},
                         .overrides = {cashier::tablesProvider.overrideWithValue(floorTables()),
                                       cashier::roomsProvider.overrideWithValue(floorRooms())}});
  bench::DialogWindow window(till.container->read(cashier::timerFactoryProvider), kWindow);
  for (auto _ : state) {
    auto* modal = cashier::makeConsumerWidget<cashier::MoveTableModal>(
        *till.container, std::optional<std::string>("t0"), [](const core::RestaurantTable&) {},
        window.navigator());
    window.openToPainted(state, modal, cashier::moveTableDialogOptions(window.navigator()));
  }
}
BENCHMARK(BM_MoveTableModal500_OpenToPainted)->Unit(benchmark::kMillisecond);

void BM_MoveTableModal500_PlainListView(benchmark::State& state) {
  bench::application();
  const auto tables = floorTables();
  bench::ReferenceWindow window(kWindow);
  for (auto _ : state) {
    auto* view = new QListView;
    // The strings are built inside the loop, so their cost belongs to the iteration.
    QStringList rows;
    for (const auto& t : tables) {
      rows << QString::number(t.number) + QStringLiteral(" · ") + QString::number(t.capacity) +
                  QStringLiteral(" kishi");
    }
    // setModel takes no ownership; the view as parent is what deletes the model.
    view->setModel(new QStringListModel(rows, view));
    window.painted(state, view);
  }
}
BENCHMARK(BM_MoveTableModal500_PlainListView)->Unit(benchmark::kMillisecond);

}  // namespace
