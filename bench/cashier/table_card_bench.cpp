// 300 table cards of a busy hall, made and painted once offscreen, beside 300
// plain labels holding the same texts in the same grid.
#include <benchmark/benchmark.h>

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QStringBuilder>

#include "bench/cashier/bench_application.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/l10n/app_localizations.h"

namespace {

// Fills a new 15-column grid, 20 rows deep, in each pass and renders it through paintOnce(). Cards
// and labels get their content from the same cardOf() inputs, the labels as text flattened by
// textsOf(). The card inputs are made inside the timed loop, the label texts before theirs. The
// hall is a local of the loop body, so destroying it with its 300 children is timed on both sides.
constexpr int kCards = 300;
constexpr int kColumns = 15;
const QSize kCard(120, 90);

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
QColor c(uint32_t argb) {
  return QColor::fromRgba(argb);
}

// Every third table has two bills, a kitchen row and a reservation note.
cashier::TableCard::Inputs cardOf(int i) {
  const cashier::HallTablePalette& palette =
      i % 3 == 0 ? cashier::kHallFreePalette : cashier::kHallOccupiedPalette;
  // The cards repeat in threes: index 0 is free, 1 is occupied with all the extras, 2 is occupied
  // without them.
  const bool busy = i % 3 == 1;
  cashier::TableCard::Inputs in{
      .title = QString::number(i + 1),
      .statusLabel = i % 3 == 0 ? QStringLiteral("BO'SH") : QStringLiteral("BAND"),
      .ownerLabel = QStringLiteral("Dilnoza"),
      .totalLabel = QString::number(45000 + i * 1000),
      .elapsedLabel = QString::number(i % 60) + QStringLiteral(" daq"),
  };
  in.colourFrom(palette);
  if (busy) {
    in.billCountLabel = QStringLiteral("2");
    in.kitchenProgress = cashier::OrderKitchenProgress{.pending = 1, .cooking = 1, .ready = 2};
    in.note = QStringLiteral("19:30 da bron qilingan");
    in.noteColor = c(0xFFF59E0B);
    in.noteTextColor = c(0xFF0F172A);
  }
  return in;
}

// The card's texts, one per line.
QString textsOf(const cashier::TableCard::Inputs& in) {
  QString text = in.title % u'\n' % in.statusLabel;
  // The fixed 2/4 stands for the progress set in cardOf(), 2 ready out of 1 + 1 + 2, and has to
  // follow any change there.
  if (in.kitchenProgress) text += QStringLiteral("\n2/4 tayyor");
  if (in.note) text += u'\n' + *in.note;
  // Card 4 ends with the lines Dilnoza and 2 49000 4 daq. Without a bill count the last line
  // begins with a space.
  text += u'\n' % in.ownerLabel % u'\n' % in.billCountLabel.value_or(QString()) % u' ' %
          in.totalLabel % u' ' % in.elapsedLabel.value_or(QString());
  return text;
}

void paintOnce(QWidget& hall) {
  hall.setAttribute(Qt::WA_DontShowOnScreen);
  hall.show();
  // Applies the layout now instead of on a later event. The hall must already have a layout, as
  // the pointer is not checked.
  hall.layout()->activate();
  benchmark::DoNotOptimize(hall.grab());
}

void BM_HallCards300_BuiltAndPainted(benchmark::State& state) {
  bench::application();
  const cashier::AppLocalizationsUz uz;
  for (auto _ : state) {
    QWidget hall;
    auto* grid = new QGridLayout(&hall);
    for (int i = 0; i < kCards; ++i) {
      auto* card = new cashier::TableCard(uz, cardOf(i));
      card->setFixedSize(kCard);
      // The grid belongs to the hall, so adding a card makes the hall its parent and the hall's
      // destructor deletes it.
      grid->addWidget(card, i / kColumns, i % kColumns);
    }
    paintOnce(hall);
  }
}
BENCHMARK(BM_HallCards300_BuiltAndPainted)->Unit(benchmark::kMillisecond);

void BM_HallCards300_PlainLabels(benchmark::State& state) {
  bench::application();
  std::vector<QString> texts;
  for (int i = 0; i < kCards; ++i) texts.push_back(textsOf(cardOf(i)));
  for (auto _ : state) {
    QWidget hall;
    auto* grid = new QGridLayout(&hall);
    for (int i = 0; i < kCards; ++i) {
      auto* label = new QLabel(texts[static_cast<size_t>(i)]);
      label->setFixedSize(kCard);
      grid->addWidget(label, i / kColumns, i % kColumns);
    }
    paintOnce(hall);
  }
}
BENCHMARK(BM_HallCards300_PlainLabels)->Unit(benchmark::kMillisecond);

}  // namespace
