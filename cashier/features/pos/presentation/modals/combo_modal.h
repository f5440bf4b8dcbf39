#pragma once

// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QString>

#include "cashier/core/widgets/dialog_panel.h"

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// The chosen option of each slot, by slot id.
using ComboSelection = std::map<std::string, core::ComboSlotOption>;

/// Lets the cashier fill each slot of a combo with one of its available
/// options. A slot starts on the given option, else its default when
/// available, else its first available one, else on nothing. On confirm it
/// closes itself, then calls back with the selection.
///
/// Keys: "combo-modal", "combo-option-<option id>", "combo-modal-cancel",
/// "combo-modal-confirm".
class ComboModal : public DialogPanel {
 public:
  using OnConfirm = std::function<void(const ComboSelection&)>;

  ComboModal(core::Combo combo, core::ProductAvailability isAvailable, OnConfirm onConfirm,
             const AppLocalizations& l10n,
             std::optional<std::map<std::string, std::string>> preselected = std::nullopt,
             std::optional<QString> title = std::nullopt, QWidget* parent = nullptr);

  [[nodiscard]] const ComboSelection& selection() const { return m_selection; }

 private:
  void choose(const std::string& slotId, const core::ComboSlotOption& option);
  void paintChoices();

  core::Combo m_combo;
  OnConfirm m_onConfirm;
  ComboSelection m_selection;
  std::map<std::string, ui_kit::PosButton*> m_buttons;  // by option id
  std::map<std::string, std::string> m_slotOfOption;
};

}  // namespace cashier
