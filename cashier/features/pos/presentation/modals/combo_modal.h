#pragma once

// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QMetaType>
#include <QString>

#include "cashier/core/widgets/dialog_frame.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"

class QLabel;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

/// The chosen option of each slot, by slot id.
using ComboSelection = std::map<std::string, core::ComboSlotOption>;

/// Lets the cashier fill each slot of a combo with one of its options whose
/// product can be had, showing the surcharge of the choice over the slots'
/// defaults. Its texts are Uzbek in every language, but for the confirm
/// label a caller gives. Confirming calls back with the selection and leaves
/// the dialog open: the caller closes it, with the selection as its value.
///
/// Keys: "combo-modal", "combo-modal-cancel" (the close icon),
/// "combo-slot-<slot id>", "combo-option-<option id>", "combo-modal-extra",
/// "combo-modal-confirm".
class ComboModal : public FramedDialogPanel {
 public:
  using OnConfirm = std::function<void(const ComboSelection&)>;

  /// `previousPicks`: an option id by slot id, when the combo is changed.
  ComboModal(core::Combo combo, core::ProductAvailability isAvailable, OnConfirm onConfirm,
             std::optional<std::map<std::string, std::string>> previousPicks = std::nullopt,
             std::optional<QString> confirmLabel = std::nullopt, QWidget* parent = nullptr);

  [[nodiscard]] const ComboSelection& selection() const { return _selected; }

  /// Nothing when no option of the slot can be had; else the previous pick
  /// (even one sold out since), else the default when it can be had, else
  /// the first that can.
  [[nodiscard]] std::optional<core::ComboSlotOption> _initialFor(const core::ComboSlot& slot) const;
  /// Every slot has a choice.
  [[nodiscard]] bool _complete() const;
  /// The price difference of the slot's default, whether it can be had or not.
  [[nodiscard]] static double _baseDeltaOf(const core::ComboSlot& slot);
  /// What the chosen options add over the slots' defaults.
  [[nodiscard]] double _extra() const;

  /// A slot's heading and its option rows.
  class _SlotSection : public QWidget {
   public:
    _SlotSection(ComboModal& modal, const core::ComboSlot& slot);
    void showChoice(const std::optional<core::ComboSlotOption>& chosen);

   private:
    std::map<std::string, ChoiceRow*> m_rows;  // by option id
    std::map<std::string, ChoiceMarker*> m_marks;
  };

 private:
  [[nodiscard]] bool canHave(const core::ComboSlotOption& option) const;
  void choose(const core::ComboSlot& slot, const core::ComboSlotOption& option);
  void showChoice();
  void frameChanged(const DialogFrame& frame) override;

  core::Combo m_combo;
  core::ProductAvailability m_isAvailable;
  OnConfirm m_onConfirm;
  std::optional<std::map<std::string, std::string>> m_previousPicks;
  ComboSelection _selected;
  QVBoxLayout* m_column;
  std::map<std::string, _SlotSection*> m_sections;  // by slot id
  QLabel* m_extra;
  ui_kit::PosButton* m_confirm;
};

/// A row's price difference: "+" or the minus sign and the amount without
/// grouping; nothing when it is 0.
[[nodiscard]] QString comboPriceDifferenceText(double difference);
/// The footer's "Ustama: +" and the surcharge, or "Ustamasiz" when it adds
/// nothing.
[[nodiscard]] QString comboExtraText(double extra);

}  // namespace cashier

Q_DECLARE_METATYPE(cashier::ComboSelection)
