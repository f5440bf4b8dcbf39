// How an order is given up at the terminal and how the terminal is left:
// cancel, clear, the table release, back and the order-type change, logout.

#include <QColor>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/application/table_release.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/order_cancel_texts.h"
#include "cashier/l10n/pos/terminal_exit_texts.h"
#include "core/models/order.h"
#include "core/utils/order_policies.h"
#include "ui_kit/icons.h"
#include "ui_kit/terminal_tones.h"

namespace cashier {

using namespace terminal_exit_text;

namespace {

// Asked for in _cancelWithApproval when the order is not a provably empty draft.
constexpr const char* kDeletePermission = "orders.orders.delete";

// Runs to its end also once the terminal, which `shown` follows, is gone: the
// container outlives it.
QCoro::Task<> releaseTable(ProviderContainer& container, std::string orderId, std::string tableId,
                           bool attachSurvivor, LifetimeGuard shown) {
  // Takes its ids by value and holds the container by reference, so nothing here reads from the
  // controller after a wait.
  auto releasing =
      releaseTableIfAny(std::move(orderId), container, tableId, {.attachSurvivor = attachSurvivor});
  co_await releasing;
  // The held lock is let go in one case: attachSurvivor is true and the terminal is gone. With
  // attachSurvivor false, or with the terminal still shown, the work ends here and the lock is
  // left alone.
  if (!attachSurvivor || shown) co_return;
  // A bill attached after the terminal was left keeps no lock of this till.
  auto letting = container.read(currentOrderProvider.notifier()).releaseHeldLock();
  co_await letting;
}

}  // namespace

// The container, facts and notices are kept as references and have to outlive this controller. The
// terminal is held by a QPointer, which turns null when the widget is destroyed, so after a wait
// the code asks a guard before it uses the widget again.
TerminalExitController::TerminalExitController(ProviderContainer& container, QWidget* terminal,
                                               const TerminalOrderFacts& facts,
                                               TerminalNotices& notices, TerminalExitHost host)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_notices(notices),
      m_host(std::move(host)) {}

// A status other than draft needs approval at once, without a fetch. For a draft the server's copy
// decides, not the local one, since lines may have been saved there: approval is waived just when
// that copy was read and counts as an abandonable empty draft.
QCoro::Task<bool> TerminalExitController::_cancelNeedsApproval(core::Order order) {
  if (order.status != core::OrderStatus::draft) co_return true;
  auto fetching = m_container.read(currentOrderProvider.notifier()).fetchServerCopy(order.id);
  const std::optional<core::Order> copy = co_await fetching;
  // A copy that cannot be read may hold saved lines.
  co_return !copy || !core::isAbandonableEmptyDraft(*copy);
}

// False covers several ends: no order, an order this user may only view, a refused approval, or a
// terminal left in the meantime. Otherwise the result is that of the cancel step run through the
// notices. The table is not touched here; both callers release it after a true.
QCoro::Task<bool> TerminalExitController::_cancelWithApproval() {
  const CurrentOrderState state = m_facts._orderState();
  if (!state.order) co_return false;
  const core::Order order = *state.order;
  if (m_facts._isReadOnlyFor(order.waiterId)) {
    m_notices._showErrorSnack(m_notices._viewOnlyText(order.waiterId));
    co_return false;
  }
  // The guard is taken before the first wait, so it covers the whole fetch and the approval dialog
  // after it.
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  auto asking = _cancelNeedsApproval(order);
  const bool needsApproval = co_await asking;
  if (needsApproval) {
    // The permission dialog opens on the terminal, so the guard is asked before the widget is
    // used. An empty draft opens no dialog and skips this check.
    if (!shown) co_return false;
    auto approving =
        requirePermission(m_terminal.data(), m_container, kDeletePermission,
                          m_facts.l10n().text(kCancellingOrder).arg(shortOrderId(order.id)),
                          m_facts.l10n().text(kCancelOrderTitle), {.icon = ui_kit::Icon::close});
    const std::optional<std::string> approver = co_await approving;
    // No approver means the permission was not given; then the order stays as it is.
    if (!approver || !shown) co_return false;
  }
  // The step captures the container instead of `this`, so the lambda itself needs nothing of the
  // controller.
  ProviderContainer& container = m_container;
  auto cancelling = m_notices._runOrderStep(
      [&container] { return container.read(currentOrderProvider.notifier()).cancel(); },
      kCancelFailed);
  co_return co_await cancelling;
}

QCoro::Task<> TerminalExitController::_cancelOrder() {
  const CurrentOrderState state = m_facts._orderState();
  // The id is read before the cancel, because the current order may be a different one, or none,
  // afterwards. Without an order it is empty, but then _cancelWithApproval returns false and the
  // release below is not reached.
  const std::string orderId = state.order ? state.order->id : std::string();
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  auto cancelling = _cancelWithApproval();
  const bool cancelled = co_await cancelling;
  if (!cancelled || !shown) co_return;
  // The terminal stays open after this cancel, hence attachSurvivor is true. The exit path passes
  // false, because there the terminal is about to be left.
  auto releasing = _releaseTableIfAny(orderId, true);
  co_await releasing;
}

QCoro::Task<std::optional<bool>> TerminalExitController::_confirmClearCart() {
  auto asking = showConfirmDialog(m_terminal.data(), {.title = m_facts.l10n().text(kClearTitle),
                                                      .body = m_facts.l10n().text(kClearBody),
                                                      .cancel = m_facts.l10n().text(kNo),
                                                      .confirm = m_facts.l10n().text(kYes)});
  co_return co_await asking;
}

// Clearing the cart is cancelling the order after one more question: approval and table release
// follow as in _cancelOrder. An order without cart lines ends here and no question is shown.
QCoro::Task<> TerminalExitController::_clearCart() {
  const CurrentOrderState state = m_facts._orderState();
  if (!state.order || m_facts._cartItems(state).empty()) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  auto asking = _confirmClearCart();
  const std::optional<bool> answer = co_await asking;
  // The answer is optional. Comparing it with true lets both "no" and a missing answer leave the
  // cart untouched.
  if (answer != true || !shown) co_return;
  auto cancelling = _cancelOrder();
  co_await cancelling;
}

// The table is looked up at the moment of the call, and a missing or empty table id means there is
// nothing to release. The guard is handed on to releaseTable, which needs it after its own wait.
QCoro::Task<> TerminalExitController::_releaseTableIfAny(std::string orderId, bool attachSurvivor) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  if (!shown) co_return;
  const std::optional<std::string> tableId = m_facts._effectiveTableId();
  if (!tableId || tableId->empty()) co_return;
  auto releasing = releaseTable(m_container, std::move(orderId), *tableId, attachSurvivor, shown);
  co_await releasing;
}

// The task passed in was already started by the caller, as QCoro tasks begin running when they are
// created. The guard therefore covers the rest of the clearing, and the way back is not taken if
// the terminal went away during it.
QCoro::Task<> TerminalExitController::_backAfter(QCoro::Task<> clearing) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  co_await clearing;
  if (!shown) co_return;
  if (m_host.onBack) m_host.onBack();
}

QCoro::Task<> TerminalExitController::_handleBack() {
  // onBack may be empty. _handleExit then still deals with the draft and just runs no action at
  // the end.
  auto leaving = _handleExit(m_host.onBack);
  co_await leaving;
}

QCoro::Task<> TerminalExitController::_handleExit(std::function<void()> exitAction) {
  const CurrentOrderState state = m_facts._orderState();
  // Read before abandonUnsentDraft, since the release below needs the id even when the draft is no
  // longer the current order.
  const std::string orderId = state.order ? state.order->id : std::string();
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  auto abandoning = m_container.read(currentOrderProvider.notifier()).abandonUnsentDraft();
  const UnsentDraftOutcome outcome = co_await abandoning;
  if (!shown) co_return;
  // An abandoned draft frees its table, and a draft with saved work asks the user, whose answer
  // can stop the exit. The other three outcomes go straight on to the exit action, so a failed
  // abandon does not hold the user at the terminal, and no table is released for it.
  switch (outcome) {
    case UnsentDraftOutcome::abandoned: {
      auto releasing = _releaseTableIfAny(orderId);
      co_await releasing;
      break;
    }
    case UnsentDraftOutcome::hasSavedWork: {
      auto resolving = _resolveSavedDraftOnExit(orderId);
      const bool mayLeave = co_await resolving;
      if (!mayLeave) co_return;
      break;
    }
    case UnsentDraftOutcome::notApplicable:
    case UnsentDraftOutcome::abandonFailed:
    case UnsentDraftOutcome::unknown:
      break;
  }
  // The branches above may have waited on a release or a dialog, so the earlier check no longer
  // counts.
  if (!shown) co_return;
  if (exitAction) exitAction();
}

// Returns whether the terminal may be left. Each choice carries its enum value as an int, and the
// switch below casts it back, so the two must stay in step.
QCoro::Task<bool> TerminalExitController::_resolveSavedDraftOnExit(std::string orderId) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const AppLocalizations& words = m_facts.l10n();
  std::vector<DialogChoice> choices{
      {.label = words.text(kBack),
       .answer = static_cast<int>(_SavedDraftExit::stay),
       .name = QStringLiteral("saved-draft-stay")},
      {.label = words.text(kCancelTheOrder),
       .answer = static_cast<int>(_SavedDraftExit::cancelOrder),
       .color = ui_kit::TerminalTones::danger(),
       .name = QStringLiteral("saved-draft-cancel")},
      {.label = words.text(kConfirmAndLeave),
       .answer = static_cast<int>(_SavedDraftExit::confirm),
       .name = QStringLiteral("saved-draft-confirm")},
  };
  auto asking = showChoiceDialog(m_terminal.data(), words.text(kSavedDraftTitle),
                                 words.text(kSavedDraftBody), std::move(choices));
  const std::optional<int> answer = co_await asking;
  // A dialog closed without a choice counts as staying.
  if (!answer || !shown) co_return false;
  switch (static_cast<_SavedDraftExit>(*answer)) {
    case _SavedDraftExit::stay:
      co_return false;
    case _SavedDraftExit::confirm: {
      // The host has to supply confirmIfDraft. Its result is passed on directly, so a failed
      // confirmation keeps the user at the terminal.
      auto confirming = m_host.confirmIfDraft();
      co_return co_await confirming;
    }
    case _SavedDraftExit::cancelOrder: {
      auto cancelling = _cancelWithApproval();
      const bool cancelled = co_await cancelling;
      // A cancel that was refused or failed leaves the order in place, so the exit stops as well.
      if (!cancelled || !shown) co_return false;
      auto releasing = _releaseTableIfAny(std::move(orderId));
      co_await releasing;
      co_return true;
    }
  }
  co_return false;
}

// Goes on just for answer 1; answer 0 and a dismissed dialog both end here. This path does not
// look at the order itself: it neither abandons a draft nor releases a table before it calls the
// host.
QCoro::Task<> TerminalExitController::_confirmAndLogout() {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const AppLocalizations& words = m_facts.l10n();
  std::vector<DialogChoice> choices{
      {.label = words.text(kCancel), .answer = 0, .name = QStringLiteral("logout-cancel")},
      {.label = words.text(kLogOut),
       .answer = 1,
       .color = ui_kit::TerminalTones::danger(),
       .name = QStringLiteral("logout-confirm")},
  };
  auto asking = showChoiceDialog(m_terminal.data(), words.text(kLogoutTitle),
                                 words.text(kLogoutBody), std::move(choices));
  const std::optional<int> answer = co_await asking;
  if (answer != 1 || !shown) co_return;
  if (m_host.onSwitchUser) m_host.onSwitchUser();
}

}  // namespace cashier
