#pragma once

// First: the records before any Qt header.
#include "core/models/order_item.h"
#include "core/models/product.h"

#include <functional>
#include <map>
#include <set>
#include <string>

#include "cashier/core/widgets/dialog_panel.h"
#include "core/records/list.h"

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// The modifier groups of a product to choose from; a single-choice group
/// takes one option, others up to their maximum, and a required group must
/// have one before "Add" is enabled. Confirming closes the dialog, then calls
/// back with the choices and the product's price plus theirs.
///
/// Keys: "modifier-modal", "modifier-option-<group id>-<option id>", "modifier-confirm".
class ModifierModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnConfirm =
      std::function<void(const core::List<core::SelectedModifier>& modifiers, double price)>;

  ModifierModal(const core::Product& product, const AppLocalizations& l10n, OnConfirm onConfirm,
                QWidget* parent = nullptr);

 private:
  void toggle(const core::ModifierGroup& group, const core::ModifierOption& option);
  void refresh();
  [[nodiscard]] core::List<core::SelectedModifier> chosen() const;

  core::Product m_product;
  OnConfirm m_onConfirm;
  std::map<std::string, std::set<std::string>> m_selected;  // group id to option ids
  std::map<std::string, ui_kit::PosButton*> m_options;      // "<group>/<option>"
  ui_kit::PosButton* m_confirm;
};

}  // namespace cashier
