// The split dialog's persons going from 2 to 1,000, from the count change to
// the list painted, beside a bare QListView over a 1,000-row model painted in
// the same window.
#include <benchmark/benchmark.h>

#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include "bench/cashier/bench_application.h"
#include "cashier/features/pos/presentation/modals/split_bill_modal.h"
#include "cashier/l10n/app_localizations.h"
#include "ui_kit/app_theme.h"

namespace {

// Keeps one split dialog alive and switches its person count back and forth, timing only the step
// up to 1,000 and the repaint of its list. The plain counterpart creates, fills, paints and
// deletes a new list view in each pass, with the row texts prepared beforehand.
constexpr int kPersons = 1000;
const QSize kWindow(1366, 768);

void BM_SplitBill_TwoToThousandPersons_Painted(benchmark::State& state) {
  bench::application();
  const cashier::AppLocalizationsEn l10n;
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  ui_kit::AppTheme::light().applyTo(&window);
  auto* column = new QVBoxLayout(&window);
  auto* modal = new cashier::SplitBillModal(l10n, 1'234'567, {}, &window);
  column->addWidget(modal);
  window.resize(kWindow);
  window.show();
  // Found by object name and type, so both must match what the modal gives its list; findChild
  // returns null otherwise, and the loop uses the pointer unchecked.
  auto* list = modal->findChild<cashier::LazyRowList*>(QStringLiteral("split-persons"));
  for (auto _ : state) {
    state.PauseTiming();
    // Back to two persons, and painted, with the clock stopped, so each timed step starts from the
    // same small list.
    modal->_setSplitCount(2);
    (void)list->grab();
    state.ResumeTiming();
    modal->_setSplitCount(kPersons);
    benchmark::DoNotOptimize(list->grab());
  }
}
BENCHMARK(BM_SplitBill_TwoToThousandPersons_Painted)->Unit(benchmark::kMillisecond);

void BM_SplitBill_PlainListView(benchmark::State& state) {
  bench::application();
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* column = new QVBoxLayout(&window);
  window.resize(kWindow);
  window.show();
  QStringList rows;
  // The texts mirror the dialog's amount: 1,234,567 over 1,000 persons is about 1,234 each, or
  // 0.1%.
  for (int i = 0; i < kPersons; ++i) rows << QStringLiteral("%1-kishi  0.1%  1 234 UZS").arg(i + 1);
  for (auto _ : state) {
    auto* view = new QListView;
    view->setModel(new QStringListModel(rows, view));
    column->addWidget(view);
    benchmark::DoNotOptimize(view->grab());
    delete view;
  }
}
BENCHMARK(BM_SplitBill_PlainListView)->Unit(benchmark::kMillisecond);

}  // namespace
