#pragma once

// First: the records before any Qt header.
#include "core/models/shift.h"
#include "core/models/user.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "cashier/features/print/domain/receipt_strings.h"
#include "cashier/features/shifts/presentation/shift_modal_parts.h"

class QLabel;

namespace ui_kit {
class ElidedLabel;
class Numpad;
class PosButton;
}  // namespace ui_kit

namespace cashier {

class Consumer;
class ProviderContainer;
class ShiftRepository;

/// The dialog in which a cashier opens a shift with the counted float, offered
/// what the device's last shift left in the drawer. Once the server opened
/// it, the fiscal shift is opened and its printout made even when the dialog
/// was closed meanwhile.
///
/// Keys: "OpenShiftModal", "open-shift-title", "open-shift-close",
/// "open-shift-cashier", "open-shift-amount", "open-shift-carry",
/// "open-shift-error", "open-shift-numpad", "open-shift-submit".
class OpenShiftModal : public ShiftModalCard {
 public:
  OpenShiftModal(Consumer& consumer, core::User user, std::function<void(core::Shift)> onOpened,
                 std::function<void()> onBranchSessionOpen, QWidget* parent = nullptr);

  [[nodiscard]] const std::string& entry() const { return m_entry; }
  [[nodiscard]] bool submitting() const { return m_submitting; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Opening;

  QCoro::Task<> offerCarryOver();
  void typeKey(const QString& key);
  void removeKey();
  void clearEntry();
  void submit();
  void refused(const QString& message);
  /// From the server's answer on; outlives the dialog.
  static QCoro::Task<> open(ProviderContainer& container, QPointer<OpenShiftModal> dialog,
                            std::shared_ptr<ShiftRepository> repository,
                            std::shared_ptr<Opening> opening);
  void render();

  Consumer& m_consumer;
  core::User m_user;
  std::function<void(core::Shift)> m_onOpened;
  std::function<void()> m_onBranchSessionOpen;
  std::string m_entry = "0";
  bool m_submitting = false;
  QString m_error;
  std::optional<double> m_offered;
  bool m_offerAsked = false;

  QLabel* m_title;
  ui_kit::PosButton* m_close;
  ui_kit::ElidedLabel* m_cashier;
  QLabel* m_amountLabel;
  AmountBox* m_amount;
  TintedBox* m_carry;
  QLabel* m_carryLine;
  QLabel* m_carryNote;
  TintedBox* m_errorBox;
  QLabel* m_errorLine;
  ui_kit::Numpad* m_numpad;
  ui_kit::PosButton* m_submit;
};

}  // namespace cashier
