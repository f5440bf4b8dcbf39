/*
 * Builds the small coloured chips that mark an order's source and fiscal state, in two forms. The
 * look functions return plain colours and text for code that paints a chip itself, while the
 * widget classes draw the same chip and refresh their text through the consumer. Both forms take
 * their colours from the same source switch and fiscal table, so a tone changed there reaches
 * both. The factories return null where the look functions return nullopt, so a caller must handle
 * an absent badge either way.
 */
#include "cashier/core/widgets/order_badges.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/l10n/core/order_badge_texts.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/order_badge_tones.h"

namespace cashier {

namespace {

// Stays at 6 pixels, while the font and padding go through scaledSize.
constexpr qreal kRadius = 6;

ui_kit::BadgeTone sourceLook(core::OrderSource source) {
  switch (source) {
    case core::OrderSource::uzumTezkor:
      return ui_kit::OrderBadgeTones::purple();
    case core::OrderSource::telegram:
      return ui_kit::OrderBadgeTones::sky();
    case core::OrderSource::yandexEats:
      return ui_kit::OrderBadgeTones::amber();
    case core::OrderSource::own:
      break;
  }
  // Reached for own orders, which get a default tone; the factory and the look function turn them
  // away before they get this far.
  return {};
}

// In the order of FiscalBadgeState.
constexpr std::array<ui_kit::BadgeTone (*)(), 6> kFiscalTones{
    &ui_kit::OrderBadgeTones::green, &ui_kit::OrderBadgeTones::amber,
    &ui_kit::OrderBadgeTones::red,   &ui_kit::OrderBadgeTones::blue,
    &ui_kit::OrderBadgeTones::sky,   &ui_kit::OrderBadgeTones::grey,
};

}  // namespace

std::optional<OrderBadgeLook> aggregatorBadgeLook(const AppLocalizations& l10n,
                                                  core::OrderSource source) {
  if (source == core::OrderSource::own) return std::nullopt;
  const ui_kit::BadgeTone look = sourceLook(source);
  return OrderBadgeLook{look.background, look.foreground,
                        localizedOrNull(l10n, source).value_or(QString())};
}

std::optional<OrderBadgeLook> fiscalBadgeLook(const AppLocalizations& l10n,
                                              FiscalBadgeState state) {
  if (state == FiscalBadgeState::unknown) return std::nullopt;
  // The enum value is the index into both the tone table and the text table, so a new state needs
  // an entry at the same position in each; at() throws when the index is past the end.
  const auto index = static_cast<size_t>(state);
  const ui_kit::BadgeTone look = kFiscalTones.at(index)();
  return OrderBadgeLook{look.background, look.foreground,
                        l10n.text(orderBadgeTexts::kFiscalStates.at(index))};
}

OrderBadge::OrderBadge(Consumer& consumer, QColor background, QColor foreground,
                       std::function<QString(const AppLocalizations&)> text, QWidget* parent)
    : QWidget(parent), m_background(background), m_foreground(foreground) {
  // Maximum lets a layout make the chip narrower than its hint but not wider, and Fixed keeps the
  // height at the hint.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // The text is read with watch inside render, which ties it to the language provider. A new text
  // can have another width, so the layout is told as well as the painter.
  consumer.render([this, &consumer, text = std::move(text)] {
    m_text = text(*consumer.watch(appLocalizationsProvider));
    updateGeometry();
    update();
  });
}

QFont OrderBadge::textFont() const {
  QFont f = font();
  // setPixelSize does not accept zero or less, so a very small scale still yields 1.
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
  // toSize rounds to nearest and could cut a fraction off the text, which would then be elided.
  // With a text 30.4 wide and 8 of padding on each side, 46.4 rounds to 46, and the extra pixel
  // makes it 47.
  return QSizeF(fm.horizontalAdvance(m_text) + pad.left() + pad.right(),
                fm.height() + pad.top() + pad.bottom())
      .toSize()
      .grownBy({0, 0, 1, 0});
}

QSize OrderBadge::minimumSizeHint() const {
  const QMarginsF pad = padding();
  // The minimum width is the padding alone, so a tight row can squeeze the text away while the
  // height stays whole.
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
          consumer, sourceLook(source).background, sourceLook(source).foreground,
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
          consumer, kFiscalTones.at(static_cast<size_t>(state))().background,
          kFiscalTones.at(static_cast<size_t>(state))().foreground,
          [state](const AppLocalizations& l10n) {
            return l10n.text(orderBadgeTexts::kFiscalStates.at(static_cast<size_t>(state)));
          },
          parent) {}

FiscalBadge* FiscalBadge::forState(ProviderContainer& container, FiscalBadgeState state,
                                   QWidget* parent) {
  if (state == FiscalBadgeState::unknown) return nullptr;
  return makeConsumerWidget<FiscalBadge>(container, state, parent);
}

}  // namespace cashier

#include "moc_order_badges.cpp"
