#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/features/fiscal/data/fiscal_repository.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/domain/status_outcomes.h"
#include "cashier/features/pos/presentation/payment_hand_off.h"
#include "core/enums/order_enums.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace ui_kit {
class Numpad;
class PosButton;
}  // namespace ui_kit

namespace cashier {

class Consumer;
class PaymentCheckout;
class ProviderContainer;
struct TenderCheck;

/// The payment of the current order: tenders by kind on a keypad, each
/// posted under its own key, the sale fiscalised by the tender that
/// completes it. Once fully paid it hands the order to `onPaid` and closes
/// only when that answers `closed`.
class PaymentModal : public QWidget {
 public:
  PaymentModal(Consumer& consumer, PaymentModalInput input, QWidget* parent = nullptr);
  ~PaymentModal() override;

  /// Opens the dialog on the navigator of `context` (a sheet that neither a
  /// drag nor a tap outside closes in the mobile layout, else a dialog that
  /// a tap outside does not close) and waits for it: true once the order
  /// was closed.
  static QCoro::Task<bool> open(QWidget* context, ProviderContainer& container,
                                PaymentModalInput input);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  /// How far inside its edges the card hides what is below, or -1.
  [[nodiscard]] int opaqueInset();
  /// What the dialog's sizes and colours were made from; a dialog kept for
  /// its screen is made again once it changed.
  struct BuiltIn;
  [[nodiscard]] static BuiltIn builtIn(QWidget* modal);
  /// Starts the payment of the current order, as a new dialog would.
  void begin(PaymentModalInput input);
  void selectMethod(core::PaymentType method);
  void typeKey(const QString& key);
  void removeKey();
  void clearAmount();
  void setAmountText(std::string text);
  void selectPerson(std::size_t index);
  void chooseDebtor(const DebtorRef& debtor);
  QCoro::Task<> askForDebt();
  /// A customer of the directory as the debtor, through the customer dialog.
  QCoro::Task<> _pickDebtor();
  /// An employee as the debtor, through the staff picker.
  QCoro::Task<> _pickEmployeeDebtor();
  /// After tenders went out: the debt lists and the ledger of each debtor
  /// that a tender not posted in `before` (keys) has now put a sale on.
  void refreshDebtsAfterPosting(const std::vector<std::string>& before);
  [[nodiscard]] std::vector<std::string> postedKeys() const;
  QCoro::Task<> takeTender();
  QCoro::Task<> sendAgain();
  QCoro::Task<> closeOrder();
  QCoro::Task<> refreshTaxIntegration();
  void showFailure(const std::optional<std::string>& failure);
  void leave(bool closed);
  void render();
  void renderTenders();
  void renderDebtors();
  [[nodiscard]] double orderTotal() const;
  [[nodiscard]] QString refusalText(const TenderCheck& check) const;

  Consumer& m_consumer;
  std::unique_ptr<BuiltIn> m_builtIn;
  PaymentModalInput m_input;
  std::shared_ptr<PaymentCheckout> m_checkout;
  std::optional<core::OrderSource> m_source;
  core::PaymentType m_method = core::PaymentType::cash;
  std::string m_amountText;
  bool m_prefilled = true;
  std::optional<std::size_t> m_person;
  std::optional<DebtorRef> m_debtor;
  bool m_debtApproved = false;
  bool m_asking = false;
  bool m_closing = false;
  bool m_closeFailed = false;
  std::optional<double> m_lastChange;
  QString m_error;
  QString m_notice;
  qreal m_radius = 0;

  QLabel* m_total;
  QLabel* m_subtotal;
  QLabel* m_paid;
  QLabel* m_remaining;
  QLabel* m_change;
  QLabel* m_amount;
  QLabel* m_errorLine;
  QLabel* m_noticeLine;
  QWidget* m_persons;
  QWidget* m_entry;
  QVBoxLayout* m_tenderRows;
  QWidget* m_debtorBox;
  QLabel* m_debtorLine;
  QVBoxLayout* m_debtorRows;
  QWidget* m_quickRow;
  std::vector<std::pair<core::PaymentType, ui_kit::PosButton*>> m_methods;
  std::vector<ui_kit::PosButton*> m_personButtons;
  std::vector<std::pair<double, ui_kit::PosButton*>> m_quick;
  ui_kit::Numpad* m_numpad;
  QCheckBox* m_print;
  ui_kit::PosButton* m_take;
  ui_kit::PosButton* m_retry;
  ui_kit::PosButton* m_closeAgain;
  ui_kit::PosButton* m_cancel;
};

}  // namespace cashier
