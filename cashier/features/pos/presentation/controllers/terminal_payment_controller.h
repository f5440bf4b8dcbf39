#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"
#include "cashier/features/pos/domain/status_outcomes.h"
#include "core/models/user.h"

namespace core {
struct Order;
}  // namespace core

namespace cashier {

class ProviderContainer;
class TerminalExitController;
class TerminalNotices;
class TerminalOrderFacts;
class TerminalSaveController;
struct FiscalReceiptResult;
struct ProductFiscalEntry;
struct SplitPerson;
// The print service's name for it, repeated so that users of the screen skip that header.
using ProductFiscalLookup = std::map<std::string, ProductFiscalEntry>;

/// Taking payment at the terminal: the checks before the payment dialog, the
/// save before it, and what follows a full payment: marked goods sold, the
/// order completed, the receipt, the table, the shift and the paid panel.
class TerminalPaymentController : public WidgetPart {
 public:
  /// What one payment flow fixed at its start and learnt from its dialog.
  struct _PaymentRun {
    bool keepOpen = false;
    bool completesKeptOpen = false;
    bool closed = false;
    /// The print service took the receipt job.
    bool receiptSent = false;
  };

  /// `user` is who takes the payment; `saves` saves before it and `exits`
  /// releases the table and leaves after it.
  TerminalPaymentController(ProviderContainer& container, QWidget* terminal,
                            const TerminalOrderFacts& facts, TerminalNotices& notices,
                            TerminalSaveController& saves, TerminalExitController& exits,
                            core::User user);

  /// A cashier, or a waiter where waiters may take payments.
  [[nodiscard]] bool _canTakePayment() const;
  void _showPaymentDialog();
  QCoro::Task<> _openPaymentModal(std::optional<std::vector<SplitPerson>> splitPersons);
  /// The paid callback of the payment dialog. `screen` is none once the
  /// terminal is gone; the order engine's steps run without it.
  static QCoro::Task<PaymentCloseOutcome> _completePayment(
      TerminalPaymentController* screen, ProviderContainer& container,
      std::shared_ptr<_PaymentRun> run, bool printReceipt, double paidTotal,
      std::optional<FiscalReceiptResult> fiscalReceipt);
  QCoro::Task<> _markOrderMarkingsSold(core::Order order);
  static QCoro::Task<> markOrderMarkingsSold(ProviderContainer& container, core::Order order);
  /// Answers the id of the receipt job, none when nothing was printed.
  QCoro::Task<std::optional<std::string>> _printReceiptFor(
      core::Order order, std::optional<FiscalReceiptResult> fiscalReceipt);
  QCoro::Task<ProductFiscalLookup> _buildProductFiscalLookup(core::Order order);
  QCoro::Task<> _refreshCurrentShift();
  QCoro::Task<> _leaveTerminalIfBillClosed();

 private:
  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalSaveController& m_saves;
  TerminalExitController& m_exits;
  core::User m_user;
};

}  // namespace cashier
