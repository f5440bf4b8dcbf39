#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"

namespace core {
struct Order;
struct RestaurantTable;
}  // namespace core

namespace cashier {

class ProviderContainer;
class TerminalNotices;
class TerminalOrderFacts;
class TerminalPaymentController;
class TerminalSaveController;
struct SplitPerson;

/// What the actions on the order need of the screen: the note typed before
/// the order exists, the guest chosen in the cart and a redraw of the cart
/// once the order changed under it.
struct TerminalOrderActionsHost {
  /// The guest count the terminal was opened with.
  std::optional<int64_t> guests{};
  std::function<std::optional<QString>()> pendingOrderNote{};
  std::function<void(std::optional<QString>)> setPendingOrderNote{};
  std::function<std::optional<int64_t>()> activeGuest{};
  std::function<void(std::optional<int64_t>)> setActiveGuest{};
  std::function<void()> redrawCart{};
};

/// The terminal's actions on the order as a whole: its note and its lines'
/// notes, the split, the discount, the guests, the customer, the waiter, the
/// table and the details.
class TerminalOrderActionsController : public WidgetPart {
 public:
  TerminalOrderActionsController(ProviderContainer& container, QWidget* terminal,
                                 const TerminalOrderFacts& facts, TerminalNotices& notices,
                                 TerminalSaveController& saves, TerminalPaymentController& payments,
                                 TerminalOrderActionsHost host);

  /// The note of the line at `lineIndex`, else of the order (kept until the
  /// order exists when there is none yet).
  void _showAddNoteDialog(std::optional<size_t> lineIndex = std::nullopt);
  void _showSplitBillDialog();
  /// A fixed discount reaches the order as the amount entered.
  void _showDiscountDialog();
  /// At most 99; lowering a confirmed order's count asks an approval when
  /// its lines would merge, and the active guest comes down with it.
  void _showGuestCountDialog();
  void _openAttachCustomerModal();
  void _openChangeWaiterModal();
  void _openMoveTableModal();
  /// Asks first when the move makes the order a dine-in bill.
  QCoro::Task<> _performMoveTable(core::RestaurantTable table);
  void _showOrderDetailsDialog();

 private:
  /// The order when this employee may change it; else says why and answers none.
  std::optional<core::Order> _orderToChange();
  QCoro::Task<> _addNote(std::optional<size_t> lineIndex);
  void _openPaymentWithSplit(const std::vector<SplitPerson>& persons);
  /// A percentage, or a fixed amount.
  QCoro::Task<> _applyDiscount(double value, bool fixed);
  QCoro::Task<> _changeGuestCount();
  QCoro::Task<> _attachCustomer();
  QCoro::Task<> _changeWaiter();

  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalSaveController& m_saves;
  TerminalPaymentController& m_payments;
  TerminalOrderActionsHost m_host;
};

}  // namespace cashier
