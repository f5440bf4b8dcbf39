/*
 * Carries out what the order details modal does beyond showing: refunding, reprinting, short
 * messages and closing, plus the functions that open it and fill its input. Refund and reprint are
 * coroutines that copy the shown order first and then wait, so a later change of the shown order
 * does not reach a run already started. A completed refund closes the modal, while a reprint
 * leaves it open and reports through the message bar.
 */
#include "cashier/features/pos/presentation/modals/order_details_modal.h"

#include <chrono>
#include <utility>

#include <QCoroSignal>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/payment_hand_off.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/order_details_texts.h"

namespace cashier {

namespace texts = orderDetailsTexts;

void OrderDetailsModal::_onRefundTap() {
  // The refund runs on as a spawned coroutine, so the tap handler returns at once; when refunding
  // is not possible the tap gives a hint for 4 seconds.
  if (_canRefund()) {
    spawn(_openRefund());
    return;
  }
  _notify(QString::fromUtf8(texts::kDoubleTapHint), 4);
}

QCoro::Task<> OrderDetailsModal::_openRefund(bool fiscalOnly) {
  const std::optional<core::Order> order = _shownOrder();
  if (!order) co_return;
  const PaymentDialogs dialogs = m_consumer.read(paymentDialogsProvider);
  // The dialog is supplied through a provider and may be unset; then nothing opens.
  if (!dialogs.openRefund) co_return;
  auto opening = dialogs.openRefund(m_context ? m_context.data() : this, m_consumer.container(),
                                    *order, fiscalOnly);
  const std::optional<bool> refunded = co_await std::move(opening);
  // Gone by now, this coroutine would have ended at the wait.
  if (refunded == true) _closeThen({});
}

QCoro::Task<> OrderDetailsModal::_reprint() {
  const std::optional<core::Order> order = _shownOrder();
  if (!order) co_return;
  ProviderContainer& container = m_consumer.container();
  ReceiptStrings strings = receiptStringsOf(ps(m_context), container);
  // The payments arrive with the bundle, so an early reprint waits for it. The signal must come
  // after m_bundle is set, because it is dereferenced right below.
  if (!m_bundle) {
    auto waiting = qCoro(this, &OrderDetailsModal::bundleLoaded);
    co_await std::move(waiting);
  }
  // Payments that could not be read are asked again by the reprint itself:
  // an empty list would print a paid order as unpaid.
  std::optional<std::vector<core::Payment>> payments;
  if (!m_bundle->paymentsUnread) payments = m_bundle->payments;
  auto printing = reprintReceipt(*order, container, std::move(strings), std::move(payments));
  const bool sent = co_await std::move(printing);
  // A reprint that was not sent ends here without the confirmation.
  if (!sent) co_return;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  _notify(l10n.text(texts::kReprintRequested), 2);
}

void OrderDetailsModal::_notify(const QString& text, int seconds) {
  if (MessageBarHost* host = MessageBarHost::of(m_context ? m_context.data() : this)) {
    host->show({.text = text, .duration = std::chrono::seconds(seconds)});
  }
}

void OrderDetailsModal::_closeThen(const std::function<void()>& action) {
  // Copied before the pop, since the reference may point into this modal and the pop may end its
  // life. Afterwards only this local is used, and an empty action just closes.
  const std::function<void()> then = action;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (then) then();
}

// Finishes when the dialog closes; its result is not passed on.
QCoro::Task<> showOrderDetails(QWidget* context, ProviderContainer& container,
                               OrderDetailsInput input) {
  auto* modal = makeConsumerWidget<OrderDetailsModal>(container, context, std::move(input));
  DialogOptions options;
  options.name = QStringLiteral("order-details-modal");
  auto showing = showDialog(context, modal, std::move(options));
  co_await std::move(showing);
}

// The order's own lines and sums are taken over, with no table number and with the callbacks for
// adding items and paying left empty.
OrderDetailsInput closedOrderDetailsInput(const core::Order& order) {
  return OrderDetailsInput{.lines = order.items,
                           .subtotal = order.subtotal,
                           .tax = order.tax,
                           .total = order.total,
                           .orderType = order.orderType,
                           .source = order.source,
                           .tableNumber = std::nullopt,
                           .onAddItems = {},
                           .onPay = {},
                           .order = order};
}

}  // namespace cashier
