#pragma once

// First: the records before any Qt header.
#include "core/models/cash_movement.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/widgets/dialog_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class ProviderContainer;

/// The amount as typed: blanks removed, read as a number; a text that does
/// not read, or reads as no finite number, is 0.
[[nodiscard]] double readCashMovementAmount(const QString& text);

/// Records one cash movement of a session under one movement id, made when
/// the dialog opens and sent again on every retry. Texts in Uzbek only.
///
/// Keys: "record-cash-movement-modal", "cash_movement_modal_title",
/// "cash_movement_type_picker" (or "cash_movement_types_loading",
/// "cash_movement_types_error", "cash_movement_types_empty"),
/// "cash_movement_amount", "cash_movement_note", "cash_movement_modal_error",
/// "cash_movement_cancel", "cash_movement_submit".
class RecordCashMovementModal : public DialogPanel {
  Q_OBJECT

 public:
  /// Closes with true once a movement was recorded.
  RecordCashMovementModal(Consumer& consumer, std::string sessionId, QWidget* parent = nullptr);

  [[nodiscard]] const std::string& movementId() const { return m_movementId; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showTypes();
  void choose(int index);
  void setBusy(bool busy);
  void setError(const QString& text);
  void refreshButtons();
  QCoro::Task<> submit();

  Consumer& m_consumer;
  std::string m_sessionId;
  std::string m_movementId;
  std::vector<core::CashMovementType> m_types;
  std::optional<core::CashMovementType> m_chosen;
  bool m_busy = false;
  bool m_focused = false;
  QLabel* m_title;
  QVBoxLayout* m_typeArea;
  QComboBox* m_picker = nullptr;
  QLineEdit* m_amount;
  QLineEdit* m_note;
  QLabel* m_error;
  ui_kit::PosButton* m_cancel;
  ui_kit::PosButton* m_submit;
};

/// Opens the record dialog for `sessionId` over `context` (a tap outside
/// closes it): true once a movement was recorded, none otherwise.
QCoro::Task<std::optional<bool>> showRecordCashMovementModal(QWidget* context,
                                                             ProviderContainer& container,
                                                             std::string sessionId);

}  // namespace cashier
