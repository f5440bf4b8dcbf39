#include "cashier/features/pos/presentation/panels/cart_line_actions.h"

#include <QHBoxLayout>
#include <QLabel>

#include "cashier/l10n/app_localizations.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kEnterQuantity{"Enter quantity", "Ввести количество", "Miqdorni kiritish",
                                       "Миқдорни киритиш"};
constexpr LocalizedText kWeight{"Weight / price", "Вес / сумма", "Vazn / summa", "Вазн / сумма"};
constexpr LocalizedText kMoveToGuest{"Move to guest", "К гостю", "Mehmonga o'tkazish",
                                     "Меҳмонга ўтказиш"};
constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
constexpr LocalizedText kNote{"Note", "Примечание", "Eslatma", "Эслатма"};
constexpr LocalizedText kDelete{"Delete", "Удалить", "O'chirish", "Ўчириш"};

const QColor kDangerRed = QColor::fromRgb(0xE53E3E);

}  // namespace

CartLineActions::CartLineActions(Inputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("cart-line-actions"));
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);

  auto* flow = new ui_kit::FlowLayout(6, 6, this);
  flow->setContentsMargins(12, 6, 12, 8);
  const auto add = [&](const char* key, ui_kit::PosButton::Options options) {
    if (!options.onPressed) return;
    options.height = 40;
    options.fontSize = 14;
    auto* button = new ui_kit::PosButton(std::move(options), this);
    button->setObjectName(QString::fromLatin1(key));
    flow->addWidget(button);
  };

  add("line-action-minus",
      {.onPressed = m_inputs.onMinus, .icon = ui_kit::Icon::remove, .outlined = true});
  auto* quantity = ui_kit::styledLabel(m_inputs.quantityLabel, 16, QFont::Bold, colors.textPrimary);
  quantity->setObjectName(QStringLiteral("line-action-quantity-label"));
  quantity->setAlignment(Qt::AlignCenter);
  quantity->setMinimumSize(48, 40);
  flow->addWidget(quantity);
  add("line-action-plus",
      {.onPressed = m_inputs.onPlus, .icon = ui_kit::Icon::add, .outlined = true});
  add("line-action-keypad", {.label = l10n.text(kEnterQuantity),
                             .onPressed = m_inputs.onEnterQuantity,
                             .outlined = true});
  add("line-action-weight",
      {.label = l10n.text(kWeight), .onPressed = m_inputs.onEditWeight, .outlined = true});
  add("line-action-move",
      {.label = l10n.text(kMoveToGuest), .onPressed = m_inputs.onMoveToGuest, .outlined = true});
  add("line-action-takeaway", {.label = l10n.text(kTakeaway),
                               .onPressed = m_inputs.onToggleTakeaway,
                               .icon = ui_kit::Icon::shoppingBag,
                               .outlined = !m_inputs.takeaway});
  add("line-action-note",
      {.label = l10n.text(kNote), .onPressed = m_inputs.onNote, .outlined = !m_inputs.hasNote});
  add("line-action-delete", {.label = l10n.text(kDelete),
                             .onPressed = m_inputs.onDelete,
                             .color = kDangerRed,
                             .outlined = true});
}

}  // namespace cashier

#include "moc_cart_line_actions.cpp"
