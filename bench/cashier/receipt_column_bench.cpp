// The desktop receipt column built and painted for a 100-line order of four
// guests with five folded combos, beside a bare scroll area of 100 rows of two
// labels built and painted in a window of the same size. The ratio of the
// medians is the figure.
#include <benchmark/benchmark.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "bench/cashier/bench_application.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"

namespace {

// Builds a widget tree inside an already shown offscreen window, renders it with grab() and
// deletes it with the clock stopped, once per pass. One benchmark does this with the receipt
// column, fed by guest groups prepared before the loop, the other with a scroll area of plain
// labels. Because the old tree is gone before the next is made, passes do not pile up children in
// the shared window.
constexpr int kLines = 100;
const QSize kColumn(560, 800);

// Ninety plain lines over four guests, then five combos of two identical
// copies of one line each: a hundred lines in all.
std::vector<cashier::GuestGroup> order() {
  // The 10 taken off kLines must equal the combo lines added below, 5 combos times 2 copies, or
  // the total is no longer kLines.
  std::vector<core::OrderItem> lines;
  for (int i = 0; i < kLines - 10; ++i) {
    core::OrderItem line;
    line.id = "l" + std::to_string(i);
    line.productId = "p" + std::to_string(i % 7);
    line.productName = "Dish " + std::to_string(i);
    line.quantity = 1 + i % 3;
    line.unitPrice = 12000;
    line.totalPrice = 12000.0 * line.quantity;
    // Deals the 90 plain lines out in turn, so guests 1 and 2 get 23 and guests 3 and 4 get 22.
    // The combos go round the same way, which gives guest 1 both combo 0 and combo 4.
    line.guestNo = 1 + i % 4;
    lines.push_back(line);
  }
  for (int c = 0; c < 5; ++c) {
    for (int copy = 0; copy < 2; ++copy) {
      core::OrderItem line;
      line.id = "c" + std::to_string(c) + "-" + std::to_string(copy);
      line.productId = "set" + std::to_string(c);
      line.productName = "Set part";
      line.quantity = 1;
      line.unitPrice = 30000;
      line.totalPrice = 30000;
      line.guestNo = 1 + c % 4;
      line.comboId = "combo" + std::to_string(c);
      // The copies of a combo differ only in line id and instance id: combo 0 yields i0-0 and i0-1
      // under the same comboId.
      line.comboInstanceId = "i" + std::to_string(c) + "-" + std::to_string(copy);
      line.comboName = "Lunch " + std::to_string(c);
      line.comboSlotId = "main";
      lines.push_back(line);
    }
  }
  return cashier::guestGroups(4, core::List<core::OrderItem>(std::move(lines)), false);
}

void BM_ReceiptColumn100Lines_BuiltAndPainted(benchmark::State& state) {
  bench::application();
  const std::vector<cashier::GuestGroup> groups = order();
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(kColumn);
  window.show();
  const auto noop = [](const std::string&) {};
  for (auto _ : state) {
    auto* column = new cashier::TerminalReceiptColumn(&window);
    column->resize(kColumn);
    column->setInputs({.groups = groups,
                       .activeGuest = 1,
                       .onSave = [] {},
                       .onPay = [] {},
                       .canTakePayment = true,
                       .unsaved = true,
                       .onAddComboCopy = noop,
                       .onRemoveComboInstance = noop});
    // A child created under a parent that is already visible stays hidden until it is shown
    // itself.
    column->show();
    // grab() renders at once into a pixmap, so painting falls inside the timed pass instead of
    // waiting for the event loop.
    benchmark::DoNotOptimize(column->grab());
    state.PauseTiming();
    delete column;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReceiptColumn100Lines_BuiltAndPainted)->Unit(benchmark::kMicrosecond)->Repetitions(7);

void BM_ReceiptColumn100Lines_BareScrollArea(benchmark::State& state) {
  bench::application();
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(kColumn);
  window.show();
  for (auto _ : state) {
    auto* area = new QScrollArea(&window);
    area->resize(kColumn);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    for (int i = 0; i < kLines; ++i) {
      auto* row = new QWidget(body);
      auto* pair = new QHBoxLayout(row);
      pair->addWidget(new QLabel(QStringLiteral("Dish %1").arg(i), row), 1);
      pair->addWidget(new QLabel(QStringLiteral("12 000"), row));
      column->addWidget(row);
    }
    // The scroll area takes ownership of the body here, so deleting the area frees all the rows.
    // The body's layout has to be in place before this call.
    area->setWidget(body);
    area->setWidgetResizable(true);
    area->show();
    benchmark::DoNotOptimize(area->grab());
    state.PauseTiming();
    delete area;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReceiptColumn100Lines_BareScrollArea)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace
