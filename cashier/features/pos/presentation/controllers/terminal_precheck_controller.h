#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"

namespace core {
struct Order;
}  // namespace core

namespace cashier {

class ProviderContainer;
class TerminalNotices;
class TerminalOrderFacts;
class TerminalSaveController;
struct ReceiptNames;

/// The terminal's pre-check: the bill handed to the guest, the freeze for
/// payment that follows it in the restaurant, and the reopen of a frozen bill.
class TerminalPrecheckController : public WidgetPart {
 public:
  /// `employeeId` asks for the pre-check on the print service.
  TerminalPrecheckController(ProviderContainer& container, QWidget* terminal,
                             const TerminalOrderFacts& facts, TerminalNotices& notices,
                             TerminalSaveController& saves, std::string employeeId);

  QCoro::Task<> _printPreReceipt();
  QCoro::Task<> _freezeForPayment(double total);
  QCoro::Task<> _unfreezeOrder();
  QCoro::Task<ReceiptNames> _resolveReceiptNames(core::Order order,
                                                 std::optional<std::string> checkoutCashierName);

 private:
  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalSaveController& m_saves;
  std::string m_employeeId;
};

}  // namespace cashier
