/*
 * Builds a dialog as one column: a header, a fixed heading and a scrolling list with one tile per
 * variant. Each tile's tap runs `select`, which pops the dialog off the navigator and then hands
 * the chosen variant to the callback given at construction. Sizes are scaled through the dialog's
 * own context, while the outer margins follow the frame and are set again through `frameChanged`.
 */
#include "cashier/features/pos/presentation/modals/variant_modal.h"
#include "cashier/core/ui/fitted_scroll_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

constexpr int kWideWidth = 520;
constexpr qreal kRadius = 16;

}  // namespace

// `context` is the dialog, and colours and scale are read from it rather than from the tile, which
// has no place in the list yet while it is being constructed.
VariantModal::_VariantTile::_VariantTile(const core::ProductVariant& variant,
                                         std::function<void()> onTap, QWidget* context)
    : ChoiceRow({.radius = 12, .borderWidth = 1.5, .chosenBorderWidth = 1.5}, std::move(onTap),
                context) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(context);
  const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
  setObjectName(QStringLiteral("variant-option-") + QString::fromStdString(variant.id));
  setActive(variant.isAvailable);
  content()->setContentsMargins(s(16), s(14), s(16), s(14));
  content()->setSpacing(s(12));
  auto* name = ui_kit::styledLabel(QString::fromStdString(variant.name), s(16), QFont::DemiBold,
                                   variant.isAvailable ? colors.textPrimary : colors.textMuted);
  auto* price = ui_kit::styledLabel(
      QString::fromStdString(core::NumExt::currency(variant.price)), s(16), QFont::Bold,
      variant.isAvailable ? ui_kit::StatusTones::actionGreen() : colors.textMuted);
  // Labels let the mouse through, so a press on the name or the price lands on the row itself.
  for (QLabel* label : {name, price}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  content()->addWidget(name, 1);
  content()->addWidget(price);
}

VariantModal::VariantModal(const core::Product& product, OnChoice onChoice, QWidget* parent)
    : FramedDialogPanel(kWideWidth, kRadius, parent), m_onChoice(std::move(onChoice)) {
  setObjectName(QStringLiteral("variant-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  m_column = new QVBoxLayout(this);
  m_column->setSpacing(0);
  m_column->addLayout(orderDialogHeader(this, QString::fromStdString(product.name),
                                        QStringLiteral("variant-modal-close")));
  m_column->addSpacing(s(16));
  // Uzbek in every language.
  m_column->addWidget(ui_kit::styledLabel(QStringLiteral("Variantni tanlang:"), s(15),
                                          QFont::DemiBold, colors.textSecondary));
  m_column->addSpacing(s(12));

  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* tiles = new QVBoxLayout(list);
  tiles->setContentsMargins(0, 0, 0, 0);
  tiles->setSpacing(s(10));
  // A product with no variant list counts as an empty one and shows the heading without tiles.
  // `value_or` yields a temporary that ends with the loop, so the tap handler captures its own
  // copy of the variant.
  for (const core::ProductVariant& variant :
       product.variants.value_or(core::List<core::ProductVariant>())) {
    tiles->addWidget(new _VariantTile(
        variant, [this, variant] { select(variant); }, this));
  }
  // As tall as the tiles, scrolling only when the window is shorter.
  auto* scroll = new FittedScrollArea(list);
  m_column->addWidget(scroll, 1);
  // The first margins are set by hand: `m_column` did not exist while the base was constructed,
  // and a virtual call made there would not reach this override.
  frameChanged(frame());
}

void VariantModal::frameChanged(const DialogFrame& frame) {
  const int inset = frame.narrow ? 16 : 24;
  m_column->setContentsMargins(inset, inset, inset, inset);
}

// The callback is copied to a local before the pop, so calling it afterwards reads no member of a
// dialog that may be on its way out.
void VariantModal::select(const core::ProductVariant& variant) {
  // Gone before the terminal's work on the variant begins.
  const OnChoice onChoice = m_onChoice;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (onChoice) onChoice(variant);
}

}  // namespace cashier

#include "moc_variant_modal.cpp"
