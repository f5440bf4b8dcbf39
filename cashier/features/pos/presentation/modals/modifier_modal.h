#pragma once

// First: the records before any Qt header.
#include "core/models/order_item.h"
#include "core/models/product.h"

#include <functional>
#include <map>
#include <string>

#include "cashier/core/widgets/dialog_frame.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/pos/presentation/modals/modifier_choice.h"
#include "core/records/list.h"

class QLabel;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
class Spinner;
}  // namespace ui_kit

namespace cashier {

class Consumer;
class FittedScrollArea;

/// The modifier groups of a product to choose from, refreshed from the
/// server while it is open; the button adds the product with the choices
/// and shows the total. Confirming calls back with the choices and the
/// total, without waiting, then closes the dialog.
///
/// Keys: "modifier-modal", "modifier-modal-close", "modifier-group-<group id>",
/// "modifier-option-<group id>-<option id>", "modifier-confirm".
class ModifierModal : public FramedDialogPanel {
  Q_OBJECT

 public:
  using OnConfirm =
      std::function<void(const core::List<core::SelectedModifier>& modifiers, double total)>;

  ModifierModal(Consumer& consumer, const core::Product& product, OnConfirm onConfirm,
                QWidget* parent = nullptr);

  [[nodiscard]] const ModifierChoice& choice() const { return m_choice; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  [[nodiscard]] int wideWidthFor(int windowWidth) const override;
  void frameChanged(const DialogFrame& frame) override;

 private:
  void dispatch(const ModifierEvent& event);
  void buildGroups();
  void showChoice();
  void confirm();
  [[nodiscard]] QWidget* _buildGroupHeader(const core::ModifierGroup& group);

  Consumer& m_consumer;
  core::Product m_product;
  OnConfirm m_onConfirm;
  ModifierChoice m_choice;
  QVBoxLayout* m_column;
  ui_kit::Spinner* m_loading;
  FittedScrollArea* m_body;
  ui_kit::PosButton* m_confirm;
  std::map<std::string, ChoiceRow*> m_rows;  // by "<group id>-<option id>"
  std::map<std::string, ChoiceMarker*> m_markers;
  std::map<std::string, QLabel*> m_names;
  bool m_sideBySide = false;
};

}  // namespace cashier
