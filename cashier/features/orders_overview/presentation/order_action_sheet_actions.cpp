// What the action sheet's buttons do: the status changes through the order
// action service, the hand-over, the way into the terminal, the reprint and
// the cancel that a paid order's refund comes before.

#include <chrono>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/orders_overview/application/order_action_service.h"
#include "cashier/features/orders_overview/presentation/order_action_sheet.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/order_cancel_texts.h"
#include "cashier/l10n/order_error_text.h"
#include "cashier/l10n/orders_overview/order_action_texts.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

namespace texts = orderActionTexts;

constexpr const char* kDeletePermission = "orders.orders.delete";

QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

// Looks for the host from the caller's screen first, since several notices are followed at once by
// closing the sheet. Without a host the text is dropped silently.
void OrderActionSheet::_notify(const QString& text, int seconds) {
  if (MessageBarHost* host = MessageBarHost::of(m_context ? m_context : this)) {
    host->show({.text = text, .duration = std::chrono::seconds(seconds)});
  }
}

// The null value is read as false by showOrderActionSheet, so every way of closing except a
// successful hand-over looks the same to its caller.
void OrderActionSheet::_close(bool handedOver) {
  if (auto* navigator = Navigator::of(this)) {
    navigator->pop(handedOver ? QVariant(true) : QVariant());
  }
}

QCoro::Task<> OrderActionSheet::_complete() {
  const std::shared_ptr<OrderActionService> service = m_consumer.read(orderActionServiceProvider);
  if (!service) co_return;
  // Taken before the wait, because a tap beside the sheet can close it meanwhile. After each
  // co_await the guard is checked before any member is touched.
  const LifetimeGuard shown = screenGuard(this);
  auto completing = service->complete(m_order, m_user.id, m_shift.id);
  const Result<VersionedOrder> result = co_await std::move(completing);
  if (!shown) co_return;
  // The pointer refers into the local result, which lives until the call returns; _afterAction
  // must not keep it.
  _afterAction(result ? nullptr : &result.failure(), texts::kCompleted);
}

QCoro::Task<> OrderActionSheet::_handOver() {
  const std::shared_ptr<OrderActionService> service = m_consumer.read(orderActionServiceProvider);
  if (!service || m_handingOver) co_return;
  const LifetimeGuard shown = screenGuard(this);
  // Set before the rebuild, so the new button comes up loading and without a handler, and before
  // the wait, so a second call returns at the check above.
  m_handingOver = true;
  _renderActions();
  auto handing = service->handOverToCourier(m_order, m_user.id, m_handOverKey);
  const Result<core::Payment> result = co_await std::move(handing);
  if (!shown) co_return;
  // Cleared before _renderActions below, or the rebuilt button would stay in its loading state
  // after a failure.
  m_handingOver = false;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  if (result) {
    _notify(l10n.text(texts::kCourierPickedUp));
    _close(true);
    co_return;
  }
  // The sheet stays open with a working button, and another tap sends the same m_handOverKey
  // again.
  _renderActions();
  const Failure& failure = result.failure();
  _notify(orderErrorSnackText(fromStd(failure.message()), &failure, l10n));
}

void OrderActionSheet::_goToPayment() {
  // Copied to locals so that nothing after _close reads a member of a sheet that may be gone. The
  // payment screen opens once the sheet has been told to close, not on top of it.
  const auto open = m_options.onOpenPayment;
  const core::Order order = m_order;
  _close();
  if (open) open(order);
}

void OrderActionSheet::_edit() {
  // Copied before closing for the same reason as in _goToPayment.
  const auto open = m_options.onOpenOrder;
  const core::Order order = m_order;
  _close();
  if (open) open(order);
}

QCoro::Task<> OrderActionSheet::_print() {
  ProviderContainer& container = m_consumer.container();
  const LifetimeGuard shown = screenGuard(this);
  auto printing = reprintReceipt(m_order, container, receiptStringsOf(ps(this), container));
  const bool sent = co_await std::move(printing);
  // Only the notice depends on the sheet still being there; the reprint has already finished by
  // now. The sheet stays open either way.
  if (!shown) co_return;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  _notify(l10n.text(sent ? texts::kReprintSent : texts::kNoPrinter), 2);
}

// Runs in a fixed order: permission, then for a paid order a confirmation and, if fiscal, the
// refund, and last the cancel itself. Stopping at any earlier step leaves the order uncancelled.
QCoro::Task<> OrderActionSheet::_cancel(bool paid, bool fiscalRefund) {
  ProviderContainer& container = m_consumer.container();
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const LifetimeGuard shown = screenGuard(this);
  // The same right as the terminal's cancel: a waiter cannot give up a fired
  // or paid order without an entitled colleague.
  auto approving = requirePermission(this, container, kDeletePermission,
                                     l10n.text(kCancellingOrder).arg(shortOrderId(m_order.id)),
                                     l10n.text(kCancelOrderTitle), {.icon = ui_kit::Icon::close});
  const std::optional<std::string> approver = co_await std::move(approving);
  if (!approver || !shown) co_return;

  bool refunded = false;
  if (paid) {
    auto asking = showConfirmDialog(
        this, {.title = l10n.text(texts::kPaidCancelTitle),
               .body = l10n.text(fiscalRefund ? texts::kRefundFirstBody : texts::kHandRefundBody),
               .cancel = l10n.text(texts::kNo),
               .confirm = l10n.text(fiscalRefund ? texts::kGoToRefund : texts::kYesCancel)});
    const std::optional<bool> answer = co_await std::move(asking);
    // Comparing with true covers both a refusal and a dialog dismissed without an answer.
    if (!shown || answer != true) co_return;
    // Without a fiscal refund the confirmation alone is enough, and `refunded` stays false because
    // no refund was made here.
    if (fiscalRefund) {
      auto refunding = openRefundModal(this, container, m_order);
      const bool done = co_await std::move(refunding);
      if (!shown) co_return;
      if (!done) {
        _notify(l10n.text(texts::kRefundNotDone), 4);
        co_return;
      }
      // Remembered for _afterAction: if the cancel then fails, the cashier must learn that the
      // money has already gone back.
      refunded = true;
    }
  }

  const std::shared_ptr<OrderActionService> service = m_consumer.read(orderActionServiceProvider);
  if (!service) co_return;
  auto cancelling = service->cancel(m_order, m_user.id, m_shift.id);
  const Result<VersionedOrder> result = co_await std::move(cancelling);
  if (!shown) co_return;
  _afterAction(result ? nullptr : &result.failure(), texts::kCancelled, refunded);
}

// Success and a network failure both close the sheet; any other failure leaves it open with the
// reason shown.
void OrderActionSheet::_afterAction(const Failure* failure, const LocalizedText& success,
                                    bool refundDone) {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  if (!failure) {
    // Drops the cached shift history, so that it is read again with the order's new status.
    m_consumer.container().invalidate(shiftHistoryProvider);
    _notify(l10n.text(success));
    _close();
    return;
  }
  // A change that did not reach the server waits in the outbox and is sent
  // later: telling the cashier it failed would have them redo it.
  if (dynamic_cast<const NetworkFailure*>(failure)) {
    _notify(l10n.text(texts::kKeptForLater));
    _close();
    return;
  }
  const QString reason =
      l10n.text(dynamic_cast<const VersionConflictFailure*>(failure) ? texts::kChangedElsewhere
                                                                     : texts::kActionFailed);
  // After a refund the reason follows a text about the refund, so a version conflict reads as
  // refunded, not cancelled, changed elsewhere. Without one the reason stands alone.
  _notify(refundDone ? l10n.text(texts::kRefundedNotCancelled) + reason : reason);
}

}  // namespace cashier
