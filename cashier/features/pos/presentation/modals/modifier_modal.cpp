#include "cashier/features/pos/presentation/modals/modifier_modal.h"

#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

const QColor kChosenGreen = QColor::fromRgba(0xFF38A169);

std::string keyOf(const std::string& group, const std::string& option) {
  return group + "/" + option;
}

}  // namespace

ModifierModal::ModifierModal(const core::Product& product, const AppLocalizations& l10n,
                             OnConfirm onConfirm, QWidget* parent)
    : DialogPanel(520, parent), m_product(product), m_onConfirm(std::move(onConfirm)) {
  setObjectName(QStringLiteral("modifier-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* column = productChoiceColumn(this, QString::fromStdString(product.name));
  for (const core::ModifierGroup& group :
       product.modifiers.value_or(core::List<core::ModifierGroup>())) {
    QString title = QString::fromStdString(group.name);
    if (group.required) title += QStringLiteral(" *");
    column->addWidget(ui_kit::styledLabel(title, 15, QFont::DemiBold, colors.textSecondary));
    auto* options = new QWidget;
    auto* flow = new ui_kit::FlowLayout(8, 8, options);
    for (const core::ModifierOption& option : group.options) {
      if (!option.isAvailable) continue;
      QString label = QString::fromStdString(option.name);
      if (option.price > 0) {
        label +=
            QStringLiteral(" +") + QString::fromStdString(core::formatMoneyNumber(option.price));
      }
      auto* button = choiceButton(
          label,
          QStringLiteral("modifier-option-") + QString::fromStdString(group.id + "-" + option.id),
          [this, group, option] { toggle(group, option); }, {.height = 44, .fontSize = 14});
      m_options[keyOf(group.id, option.id)] = button;
      flow->addWidget(button);
      if (option.isDefault) m_selected[group.id].insert(option.id);
    }
    column->addWidget(options);
  }
  static constexpr LocalizedText kAdd{"Add", "Добавить", "Qo'shish", "Қўшиш"};
  m_confirm = new ui_kit::PosButton({.label = l10n.text(kAdd), .height = 52});
  m_confirm->setObjectName(QStringLiteral("modifier-confirm"));
  column->addWidget(m_confirm);
  refresh();
}

void ModifierModal::toggle(const core::ModifierGroup& group, const core::ModifierOption& option) {
  auto& chosen = m_selected[group.id];
  if (chosen.erase(option.id) == 0) {
    if (group.type == core::ModifierGroup::kSingle) chosen.clear();
    const size_t limit = group.maxSelection && *group.maxSelection > 0
                             ? static_cast<size_t>(*group.maxSelection)
                             : SIZE_MAX;
    if (chosen.size() < limit) chosen.insert(option.id);
  }
  refresh();
}

core::List<core::SelectedModifier> ModifierModal::chosen() const {
  std::vector<core::SelectedModifier> out;
  for (const core::ModifierGroup& group :
       m_product.modifiers.value_or(core::List<core::ModifierGroup>())) {
    const auto selected = m_selected.find(group.id);
    if (selected == m_selected.end()) continue;
    for (const core::ModifierOption& option : group.options) {
      if (!selected->second.contains(option.id)) continue;
      out.push_back({.groupId = group.id,
                     .groupName = group.name,
                     .optionId = option.id,
                     .optionName = option.name,
                     .price = option.price});
    }
  }
  return out;
}

void ModifierModal::refresh() {
  for (const core::ModifierGroup& group :
       m_product.modifiers.value_or(core::List<core::ModifierGroup>())) {
    for (const core::ModifierOption& option : group.options) {
      const auto button = m_options.find(keyOf(group.id, option.id));
      if (button == m_options.end()) continue;
      const bool on = m_selected[group.id].contains(option.id);
      auto options = button->second->options();
      options.outlined = !on;
      options.color = kChosenGreen;
      button->second->setOptions(options);
    }
  }
  bool complete = true;
  for (const core::ModifierGroup& group :
       m_product.modifiers.value_or(core::List<core::ModifierGroup>())) {
    if (group.required && m_selected[group.id].empty()) complete = false;
  }
  auto options = m_confirm->options();
  options.onPressed = {};
  if (complete) {
    options.onPressed = [this] {
      const auto modifiers = chosen();
      double price = m_product.price;
      for (const auto& m : modifiers) price += m.price;
      const OnConfirm onConfirm = m_onConfirm;
      if (auto* nav = Navigator::of(this)) nav->pop();
      if (onConfirm) onConfirm(modifiers, price);
    };
  }
  m_confirm->setOptions(options);
}

}  // namespace cashier

#include "moc_modifier_modal.cpp"
