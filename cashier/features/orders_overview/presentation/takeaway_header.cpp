/*
 * Provides the takeaway view's controls: a row of filter chips, and a header with buttons that
 * start a new takeaway or delivery order. Chips and buttons are custom-painted and take their
 * sizes from the settings scale. Clicks only pass a value to the caller's callback; nothing here
 * changes the filter or creates an order itself.
 */
#include "cashier/features/orders_overview/presentation/takeaway_header.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/orders_overview/orders_list_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/orders_list_tones.h"

namespace cashier {

namespace texts = ordersListTexts;

namespace {

int px(const QWidget* context, double n) {
  // Rounds the scaled length to whole pixels for layout calls that take integers; painting uses
  // the unrounded s().
  return static_cast<int>(std::lround(s(context, n)));
}

QFont sized(const QFont& base, double pixels, QFont::Weight weight) {
  QFont font = base;
  // QFont refuses a pixel size of zero or less, so a very small scale still gives 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setWeight(weight);
  return font;
}

}  // namespace

ChoiceChip::ChoiceChip(const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_selected(selected) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChoiceChip::setSelected(bool selected) {
  // An unchanged state returns early and causes no repaint.
  if (selected == m_selected) return;
  m_selected = selected;
  update();
}

QSize ChoiceChip::sizeHint() const {
  // Measured in demi-bold whatever the state, so selecting a chip does not change its size. A text
  // 60.4 px wide with 32 px of padding gives 92.4, rounded up to 93 so that the text is not cut.
  const QFontMetricsF metrics(sized(font(), s(this, 14), QFont::DemiBold));
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + s(this, 32))),
          px(this, 32)};
}

void ChoiceChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(this);
  const QColor accent = palette().color(QPalette::Highlight);
  QColor ground = accent;
  // The selected ground is the accent itself at 16% opacity, so it follows the palette.
  ground.setAlphaF(0.16);
  // Half a pixel inwards on each side, so the 1 px outline lies on whole pixels and inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(m_selected ? accent : tokens.border, 1));
  p.setBrush(m_selected ? ground : tokens.surface);
  p.drawRoundedRect(box, s(this, 8), s(this, 8));
  p.setFont(sized(font(), s(this, 14), m_selected ? QFont::Bold : QFont::DemiBold));
  p.setPen(tokens.textPrimary);
  p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
}

TakeawayChips::TakeawayChips(const AppLocalizations& l10n, TakeawayChip selected,
                             std::function<void(TakeawayChip)> onChanged, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("takeaway-chips"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(px(this, 8), px(this, 4), px(this, 8), px(this, 4));
  row->setSpacing(px(this, 8));
  struct Entry {
    TakeawayChip chip;
    const char* key;
    const LocalizedText& label;
  };
  const std::array<Entry, 3> entries{{{TakeawayChip::both, "both", texts::kChipAll},
                                      {TakeawayChip::takeaway, "takeaway", texts::kTakeaway},
                                      {TakeawayChip::delivery, "delivery", texts::kDelivery}}};
  // The three chips' handlers share one copy of the callback, which lives as long as any of their
  // connections.
  auto shared = std::make_shared<std::function<void(TakeawayChip)>>(std::move(onChanged));
  for (const Entry& entry : entries) {
    // The selection is fixed here at construction; a click reports its value, even on the selected
    // chip, and does not move the highlight.
    auto* chip = new ChoiceChip(l10n.text(entry.label), entry.chip == selected, this);
    chip->setObjectName(QStringLiteral("takeaway-chip-") + QString::fromUtf8(entry.key));
    // Copied out for the handler, since the entries array is gone by the time a click arrives.
    const TakeawayChip value = entry.chip;
    connect(chip, &QAbstractButton::clicked, this, [shared, value] {
      if (*shared) (*shared)(value);
    });
    row->addWidget(chip);
  }
  row->addStretch();
}

CreateOrderButton::CreateOrderButton(const QString& kind, ui_kit::Icon icon, const QString& label,
                                     QColor color, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_color(std::move(color)) {
  setObjectName(QStringLiteral("takeaway-create-") + kind);
  setText(label);
  setCursor(Qt::PointingHandCursor);
  // The button takes any width the row offers but keeps its height, which is scaled once, here.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(px(this, 48));
}

QSize CreateOrderButton::sizeHint() const {
  return {px(this, 120), px(this, 48)};
}

void CreateOrderButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = ui_kit::OrdersListTones::onButton();
  p.setPen(Qt::NoPen);
  // QColor::darker(110) divides the brightness by 1.1, a slight dimming while the button is
  // pressed.
  p.setBrush(isDown() ? m_color.darker(110) : m_color);
  p.drawRoundedRect(QRectF(rect()), s(this, 14), s(this, 14));
  QFont label = sized(font(), s(this, 14), QFont::Bold);
  // Set before the metrics are made, so that eliding and centring count the added spacing.
  label.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
  const QFontMetricsF metrics(label);
  const double iconSize = s(this, 20);
  const double gap = s(this, 8);
  // At scale 1 a 200 px button leaves 200 - 20 - 8 - 16 = 156 px for the label. A label of 60 px
  // makes the content 88 px wide, so the icon starts at 56 and the text at 84.
  const double room = std::max(0.0, width() - iconSize - gap - s(this, 16));
  const QString shown = metrics.elidedText(text(), Qt::ElideRight, room);
  const double contentW = iconSize + gap + metrics.horizontalAdvance(shown);
  const double left = (width() - contentW) / 2;
  ui_kit::paintIcon(p, QRectF(left, (height() - iconSize) / 2, iconSize, iconSize), m_icon, ink,
                    iconSize);
  p.setFont(label);
  p.setPen(ink);
  // The extra pixel keeps rounding from clipping the last letter.
  p.drawText(QRectF(left + iconSize + gap, 0, contentW - iconSize - gap + 1, height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

TakeawayHeader::TakeawayHeader(const AppLocalizations& l10n, const core::User& user,
                               bool restricted, std::function<void(core::OrderType)> onOrderType,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("takeaway-header"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(px(this, 12), px(this, 10), px(this, 12), px(this, 4));
  row->setSpacing(px(this, 10));
  // Without a callback no buttons are made, so the click handlers below can call it without
  // testing it.
  if (onOrderType) {
    // The order types depend on the user and the restriction, so either button, or both, may be
    // left out.
    const std::vector<core::OrderType> allowed = allowedOrderTypes(restricted, user);
    const auto allows = [&allowed](core::OrderType type) {
      return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
    };
    auto shared = std::make_shared<std::function<void(core::OrderType)>>(std::move(onOrderType));
    const auto add = [&](const char* kind, ui_kit::Icon icon, const LocalizedText& label,
                         QColor color, core::OrderType type) {
      auto* button = new CreateOrderButton(QString::fromUtf8(kind), icon, l10n.text(label),
                                           std::move(color), this);
      // The handler keeps its own share of the callback and a copy of the type, because the locals
      // that add refers to end with the constructor.
      connect(button, &QAbstractButton::clicked, this, [shared, type] { (*shared)(type); });
      // Equal stretch gives two buttons half the row each, and a single one the full width.
      row->addWidget(button, 1);
      m_buttons.push_back(button);
    };
    if (allows(core::OrderType::takeaway)) {
      add("takeaway", ui_kit::Icon::shoppingBag, texts::kTakeaway,
          ui_kit::OrdersListTones::takeawayButton(), core::OrderType::takeaway);
    }
    if (allows(core::OrderType::delivery)) {
      add("delivery", ui_kit::Icon::deliveryDining, texts::kDelivery,
          ui_kit::OrdersListTones::deliveryButton(), core::OrderType::delivery);
    }
  }
  // With no callback or no allowed type, the header stays in place as a widget but collapses to
  // zero height, so it leaves no empty band above the list.
  if (m_buttons.empty()) {
    row->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(0);
  }
}

}  // namespace cashier

#include "moc_takeaway_header.cpp"
