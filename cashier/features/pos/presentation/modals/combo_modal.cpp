#include "cashier/features/pos/presentation/modals/combo_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"

// Nothing here declares Qt slots; the macro would eat the combo's field.
#undef slots

namespace cashier {

namespace {

constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kConfirm{"Add", "Добавить", "Qo'shish", "Қўшиш"};

}  // namespace

ComboModal::ComboModal(core::Combo combo, core::ProductAvailability isAvailable,
                       OnConfirm onConfirm, const AppLocalizations& l10n,
                       std::optional<std::map<std::string, std::string>> preselected,
                       std::optional<QString> title, QWidget* parent)
    : DialogPanel(520, parent), m_combo(std::move(combo)), m_onConfirm(std::move(onConfirm)) {
  setObjectName(QStringLiteral("combo-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(10);
  column->addWidget(ui_kit::styledLabel(title.value_or(QString::fromStdString(m_combo.name)), 20,
                                        QFont::Bold, colors.textPrimary));

  for (const core::ComboSlot& slot : m_combo.slots) {
    column->addWidget(ui_kit::styledLabel(QString::fromStdString(slot.name), 14, QFont::DemiBold,
                                          colors.textSecondary));
    const auto available = core::availableOptionsOf(slot, isAvailable);
    // None when nothing is available; else the given option, even one sold
    // out since, else the default when available, else the first available.
    std::optional<core::ComboSlotOption> start;
    std::optional<std::string> given;
    if (preselected) {
      const auto found = preselected->find(slot.id);
      if (found != preselected->end()) given = found->second;
    }
    if (available.empty()) given.reset();
    for (const auto& option : slot.options) {
      if (!start && given && option.id == *given) start = option;
    }
    if (!start) {
      const auto fallback = core::defaultOptionOf(slot);
      for (const auto& option : available) {
        if (fallback && option.id == fallback->id) start = option;
      }
    }
    if (!start && !available.empty()) start = available.front();
    if (start) m_selection[slot.id] = *start;

    auto* options = new QWidget;
    auto* flow = new ui_kit::FlowLayout(8, 8, options);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const core::ComboSlotOption& option : slot.options) {
      const bool canPick = isAvailable && isAvailable(option.productId);
      QString label = QString::fromStdString(option.displayName());
      if (option.priceDelta != 0) {
        label += QStringLiteral("  ") + (option.priceDelta > 0 ? QStringLiteral("+") : QString()) +
                 QString::fromStdString(core::formatCurrency(option.priceDelta));
      }
      auto* button = new ui_kit::PosButton(
          {.label = label,
           .onPressed = canPick ? std::function<void()>(
                                      [this, slotId = slot.id, option] { choose(slotId, option); })
                                : std::function<void()>(),
           .minWidth = 140,
           .height = 44,
           .outlined = true,
           .fontSize = 14});
      button->setObjectName(QStringLiteral("combo-option-") + QString::fromStdString(option.id));
      flow->addWidget(button);
      m_buttons[option.id] = button;
      m_slotOfOption[option.id] = slot.id;
    }
    column->addWidget(options);
  }

  auto* confirm = new ui_kit::PosButton({.label = l10n.text(kConfirm),
                                         .onPressed =
                                             [this] {
                                               const OnConfirm onConfirm = m_onConfirm;
                                               const ComboSelection chosen = m_selection;
                                               if (auto* nav = Navigator::of(this)) nav->pop();
                                               if (onConfirm) onConfirm(chosen);
                                             },
                                         .height = 48});
  confirm->setObjectName(QStringLiteral("combo-modal-confirm"));
  column->addLayout(
      cancelConfirmFooter(this, l10n.text(kCancel), QStringLiteral("combo-modal-cancel"), confirm));
  paintChoices();
}

void ComboModal::choose(const std::string& slotId, const core::ComboSlotOption& option) {
  m_selection[slotId] = option;
  paintChoices();
}

void ComboModal::paintChoices() {
  for (auto& [optionId, button] : m_buttons) {
    const auto chosen = m_selection.find(m_slotOfOption[optionId]);
    auto options = button->options();
    options.outlined = chosen == m_selection.end() || chosen->second.id != optionId;
    button->setOptions(std::move(options));
  }
}

}  // namespace cashier
