#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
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

/// Where the terminal goes when it is left, and the save step a saved
/// draft's "Confirm and leave" runs.
struct TerminalExitHost {
  std::function<void()> onBack{};
  std::function<void()> onSwitchUser{};
  /// True when there was nothing to confirm or the confirmation succeeded.
  std::function<QCoro::Task<bool>()> confirmIfDraft{};
};

/// How an order is given up at the terminal and how the terminal is left:
/// cancel, clear, the table release, back and the order-type change, logout.
class TerminalExitController : public WidgetPart {
 public:
  /// The answer of the question on leaving a draft whose lines are saved.
  enum class _SavedDraftExit { stay, confirm, cancelOrder };

  TerminalExitController(ProviderContainer& container, QWidget* terminal,
                         const TerminalOrderFacts& facts, TerminalNotices& notices,
                         TerminalExitHost host);

  /// Cancels the order (approved unless it is an empty draft) and releases
  /// its table; another bill of the table becomes the current order.
  QCoro::Task<> _cancelOrder();
  QCoro::Task<bool> _cancelWithApproval();
  [[nodiscard]] QCoro::Task<bool> _cancelNeedsApproval(core::Order order);
  QCoro::Task<> _clearCart();
  QCoro::Task<std::optional<bool>> _confirmClearCart();
  QCoro::Task<> _releaseTableIfAny(std::string orderId, bool attachSurvivor = false);
  // Back to where the terminal came from once `clearing` has ended.
  QCoro::Task<> _backAfter(QCoro::Task<> clearing);
  QCoro::Task<> _handleBack();
  /// Abandons an unsent empty draft, asks about a saved one, then runs
  /// `exitAction` while the screen is still shown.
  QCoro::Task<> _handleExit(std::function<void()> exitAction);
  QCoro::Task<bool> _resolveSavedDraftOnExit(std::string orderId);
  QCoro::Task<> _confirmAndLogout();

 private:
  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalExitHost m_host;
};

}  // namespace cashier
