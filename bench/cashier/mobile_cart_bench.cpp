// The phone cart of a 300-line order from construction to its first paint
// in a phone window, beside a bare list view over a 300-row model in a
// window of the same size. The ratio of the medians is the figure: the cart
// makes only the rows in view, so it should stay within twice the bare list.
#include <benchmark/benchmark.h>

#include <QListView>
#include <QStringListModel>
#include <string>
#include <vector>

#include "bench/cashier/bench_application.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"

namespace {

constexpr int kLines = 300;
const QSize kPhone(390, 844);

// Plain lines, every fifth one taken away and every seventh a combo's.
core::List<core::OrderItem> order() {
  std::vector<core::OrderItem> lines;
  for (int i = 0; i < kLines; ++i) {
    core::OrderItem line;
    line.id = "l" + std::to_string(i);
    line.productId = "p" + std::to_string(i % 9);
    line.productName = "Dish " + std::to_string(i);
    line.quantity = 1 + i % 3;
    line.unitPrice = 12000;
    line.totalPrice = 12000.0 * static_cast<double>(line.quantity);
    line.takeaway = i % 5 == 0;
    if (i % 7 == 3) {
      line.comboInstanceId = "i" + std::to_string(i);
      line.comboName = "Lunch";
    }
    lines.push_back(line);
  }
  return {std::move(lines)};
}

void BM_MobileCart300Lines_FirstPaint(benchmark::State& state) {
  bench::application();
  const core::List<core::OrderItem> lines = order();
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(kPhone);
  window.show();
  const auto index = [](size_t) {};
  for (auto _ : state) {
    auto* cart = new cashier::CartPanel(&window);
    cart->resize(kPhone);
    cart->show();
    cashier::CartPanel::Inputs inputs{.lines = lines, .orderType = core::OrderType::delivery};
    inputs.onUpdateQuantity = [](size_t, int) {};
    inputs.onEditQuantity = index;
    inputs.onRemoveItem = index;
    inputs.onItemNote = index;
    cart->setInputs(std::move(inputs));
    benchmark::DoNotOptimize(cart->grab());
    state.PauseTiming();
    delete cart;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MobileCart300Lines_FirstPaint)->Unit(benchmark::kMicrosecond)->Repetitions(7);

void BM_MobileCart300Lines_BareListView(benchmark::State& state) {
  bench::application();
  QStringList rows;
  for (int i = 0; i < kLines; ++i) rows << QStringLiteral("Dish %1    12 000").arg(i);
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(kPhone);
  window.show();
  for (auto _ : state) {
    auto* view = new QListView(&window);
    view->resize(kPhone);
    view->show();
    auto* model = new QStringListModel(rows, view);
    view->setModel(model);
    benchmark::DoNotOptimize(view->grab());
    state.PauseTiming();
    delete view;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MobileCart300Lines_BareListView)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace
