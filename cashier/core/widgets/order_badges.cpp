#include "cashier/core/widgets/order_badges.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

namespace {

constexpr qreal kRadius = 6;

struct Look {
  QRgb background;
  QRgb foreground;
};

Look sourceLook(core::OrderSource source) {
  switch (source) {
    case core::OrderSource::uzumTezkor:
      return {0xFFF3E8FF, 0xFF7E22CE};
    case core::OrderSource::telegram:
      return {0xFFE0F2FE, 0xFF0369A1};
    case core::OrderSource::yandexEats:
      return {0xFFFEF3C7, 0xFFB45309};
    case core::OrderSource::own:
      break;
  }
  return {0, 0};
}

struct FiscalRow {
  Look look;
  LocalizedText text;
};

// In the order of FiscalBadgeState.
constexpr std::array<FiscalRow, 6> kFiscalRows{{
    {{0xFFDCFCE7, 0xFF15803D}, {"Fiscal ✓", "Фискал ✓", "Fiskal ✓", "Фискал ✓"}},
    {{0xFFFEF3C7, 0xFFB45309},
     {"Fiscal queued", "Фискал в очереди", "Fiskal navbatda", "Фискал навбатда"}},
    {{0xFFFEE2E2, 0xFFB91C1C}, {"No fiscal", "Без фискала", "Fiskalsiz", "Фискалсиз"}},
    {{0xFFDBEAFE, 0xFF1D4ED8},
     {"Fiscal refunded", "Фискальный возврат", "Fiskal qaytarilgan", "Фискал қайтарилган"}},
    {{0xFFE0F2FE, 0xFF0369A1},
     {"Partially refunded", "Частичный возврат", "Qisman qaytarilgan", "Қисман қайтарилган"}},
    {{0xFFF3F4F6, 0xFF374151}, {"", "", "", ""}},
}};

}  // namespace

std::optional<OrderBadgeLook> aggregatorBadgeLook(const AppLocalizations& l10n,
                                                  core::OrderSource source) {
  if (source == core::OrderSource::own) return std::nullopt;
  const Look look = sourceLook(source);
  return OrderBadgeLook{QColor::fromRgba(look.background), QColor::fromRgba(look.foreground),
                        localizedOrNull(l10n, source).value_or(QString())};
}

std::optional<OrderBadgeLook> fiscalBadgeLook(const AppLocalizations& l10n,
                                              FiscalBadgeState state) {
  if (state == FiscalBadgeState::unknown) return std::nullopt;
  const FiscalRow& row = kFiscalRows.at(static_cast<size_t>(state));
  return OrderBadgeLook{QColor::fromRgba(row.look.background),
                        QColor::fromRgba(row.look.foreground), l10n.text(row.text)};
}

OrderBadge::OrderBadge(Consumer& consumer, QColor background, QColor foreground,
                       std::function<QString(const AppLocalizations&)> text, QWidget* parent)
    : QWidget(parent), m_background(background), m_foreground(foreground) {
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  consumer.render([this, &consumer, text = std::move(text)] {
    m_text = text(*consumer.watch(appLocalizationsProvider));
    updateGeometry();
    update();
  });
}

QFont OrderBadge::textFont() const {
  QFont f = font();
  f.setPixelSize(qMax(1, qRound(scaledSize(this, 12))));
  f.setWeight(QFont::Bold);
  return f;
}

QMarginsF OrderBadge::padding() const {
  const qreal x = scaledSize(this, 8);
  const qreal y = scaledSize(this, 3);
  return {x, y, x, y};
}

QSize OrderBadge::sizeHint() const {
  const QFontMetricsF fm(textFont());
  const QMarginsF pad = padding();
  return QSizeF(fm.horizontalAdvance(m_text) + pad.left() + pad.right(),
                fm.height() + pad.top() + pad.bottom())
      .toSize()
      .grownBy({0, 0, 1, 0});
}

QSize OrderBadge::minimumSizeHint() const {
  const QMarginsF pad = padding();
  return {qCeil(pad.left() + pad.right()), sizeHint().height()};
}

void OrderBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(m_background);
  p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  const QRectF box = QRectF(rect()).marginsRemoved(padding());
  const QFont font = textFont();
  p.setFont(font);
  p.setPen(m_foreground);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, box.width()));
}

AggregatorBadge::AggregatorBadge(Consumer& consumer, core::OrderSource source, QWidget* parent)
    : OrderBadge(
          consumer, QColor::fromRgba(sourceLook(source).background),
          QColor::fromRgba(sourceLook(source).foreground),
          [source](const AppLocalizations& l10n) {
            return localizedOrNull(l10n, source).value_or(QString());
          },
          parent) {}

AggregatorBadge* AggregatorBadge::forOrder(ProviderContainer& container, core::OrderSource source,
                                           QWidget* parent) {
  if (source == core::OrderSource::own) return nullptr;
  return makeConsumerWidget<AggregatorBadge>(container, source, parent);
}

FiscalBadge::FiscalBadge(Consumer& consumer, FiscalBadgeState state, QWidget* parent)
    : OrderBadge(
          consumer, QColor::fromRgba(kFiscalRows.at(static_cast<size_t>(state)).look.background),
          QColor::fromRgba(kFiscalRows.at(static_cast<size_t>(state)).look.foreground),
          [state](const AppLocalizations& l10n) {
            return l10n.text(kFiscalRows.at(static_cast<size_t>(state)).text);
          },
          parent) {}

FiscalBadge* FiscalBadge::forState(ProviderContainer& container, FiscalBadgeState state,
                                   QWidget* parent) {
  if (state == FiscalBadgeState::unknown) return nullptr;
  return makeConsumerWidget<FiscalBadge>(container, state, parent);
}

}  // namespace cashier

#include "moc_order_badges.cpp"
