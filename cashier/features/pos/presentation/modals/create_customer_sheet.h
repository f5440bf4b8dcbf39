#pragma once

// First: the records before any Qt header.
#include "core/models/customer.h"

#include <functional>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/widgets/dialog_panel.h"

class QLabel;
class QLineEdit;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class ProviderContainer;

/// The dialog that adds a customer to the server's directory: name, phone and
/// address. The fields are checked only when "Saqlash" is pressed, and each
/// message stays under its field until the next press. A save whose answer was
/// lost, pressed again with the fields unchanged, sends the same idempotency
/// key, so the server makes the customer once.
///
/// Keys: "create-customer-sheet", "create-customer-close",
/// "create-customer-name", "create-customer-name-error",
/// "create-customer-phone", "create-customer-phone-error",
/// "create-customer-address", "create-customer-error",
/// "create-customer-cancel", "create-customer-save".
class CreateCustomerSheet : public DialogPanel {
  Q_OBJECT

 public:
  using OnCreated = std::function<void(const core::Customer&)>;

  CreateCustomerSheet(Consumer& consumer, std::optional<QString> prefillName,
                      std::optional<QString> prefillPhone, OnCreated onCreated,
                      QWidget* parent = nullptr);

  /// Shows the dialog over `context` (a tap outside leaves it open) and waits
  /// for the customer it made, or nothing when it was closed.
  static QCoro::Task<std::optional<core::Customer>> open(QWidget* context,
                                                         ProviderContainer& container,
                                                         std::optional<QString> prefillName,
                                                         std::optional<QString> prefillPhone);

  /// The "Saqlash" action.
  QCoro::Task<> _submit();

  [[nodiscard]] bool saving() const { return m_saving; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  [[nodiscard]] bool checkFields();
  void setSaving(bool saving);
  void showError(const std::optional<QString>& error);

  Consumer& m_consumer;
  OnCreated m_onCreated;
  bool m_focusPhone;
  bool m_saving = false;
  // Kept while the fields stay as they were, so a repeated save is the same
  // request to the server.
  std::optional<std::string> m_idempotencyKey;
  ui_kit::PosButton* m_close;
  QLineEdit* m_nameCtrl;
  QLabel* m_nameError;
  QLineEdit* m_phoneCtrl;
  QLabel* m_phoneError;
  QLineEdit* m_address;
  QLabel* m_error;
  ui_kit::PosButton* m_cancel;
  ui_kit::PosButton* m_save;
};

}  // namespace cashier
