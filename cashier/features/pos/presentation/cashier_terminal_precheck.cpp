// The terminal's pre-check: the bill handed to the guest, the freeze for
// payment that follows it in the restaurant, and the reopen of a frozen bill.

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/terminal_flow_texts.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

// Settles and prints the guest's bill, freezes the order for payment, and can return a frozen
// order to confirmed after a permission check. Printing first saves a dirty or draft cart through
// the save steps, then works from the order as the notifier holds it after settling the totals.
// The freeze still follows when there is no printer or no print job, but takes effect only in the
// phase that allows it. Each flow holds a screen guard and checks it after its awaits, because the
// terminal may close while a step is running.
constexpr LocalizedText kBillPrinted{"Bill printed", "Счёт напечатан", "Hisob chiqarildi",
                                     "Ҳисоб чиқарилди"};
// A till with neither its own printer nor a server link, as in demo mode.
constexpr LocalizedText kNoPrinter{
    "No printer is set up: the bill was not printed", "Принтер не настроен: счёт не напечатан",
    "Printer sozlanmagan: hisob chiqarilmadi", "Принтер созланмаган: ҳисоб чиқарилмади"};
constexpr LocalizedText kReopenTitle{"Reopen the bill", "Открыть счёт заново",
                                     "Hisobni qayta ochish", "Ҳисобни қайта очиш"};
constexpr LocalizedText kReopenBody{
    "The bill has already been handed to the guest. Editing the order needs approval.",
    "Счёт уже выдан гостю. Для изменения заказа нужно разрешение.",
    "Hisob cheki mijozga berilgan. Buyurtmani tahrirlash uchun ruxsat kerak.",
    "Ҳисоб чеки мижозга берилган. Буюртмани таҳрирлаш учун рухсат керак."};

// A frozen bill is held up long enough to be read and acted on.
constexpr std::chrono::seconds kFreezeFailureDuration{12};

}  // namespace

// The order and the name are taken by value, so the coroutine's frame owns them while the lookup
// is suspended.
QCoro::Task<ReceiptNames> CashierTerminal::_resolveReceiptNames(
    core::Order order, std::optional<std::string> checkoutCashierName) {
  auto resolving = resolveReceiptNamesFor(m_consumer.container(), std::move(order),
                                          std::move(checkoutCashierName));
  co_return co_await resolving;
}

QCoro::Task<> CashierTerminal::_printPreReceipt() {
  const LifetimeGuard shown = screenGuard(this);
  const CurrentOrderState before = _orderState();
  const bool draft = before.order && before.order->status == core::OrderStatus::draft;
  // A draft goes through the save even when its cart is clean, since that step also confirms it; a
  // confirmed order with a clean cart goes straight to the totals. An empty cart is left out
  // because the save would only answer with its empty-cart error.
  if ((_isDirty() || draft) && !_cartItems(before).empty()) {
    auto saving = _saveAndSendToKitchen();
    co_await saving;
    // The failed step showed its own notice.
    if (!shown || _orderState().lastError) co_return;
  }
  CurrentOrderNotifier& notifier = m_consumer.read(currentOrderProvider.notifier());
  // The result is dropped, so totals that could not be settled do not stop the bill; the order is
  // read from the state afterwards either way.
  auto settling = notifier.settleBillTotals();
  (void)co_await settling;
  if (!shown) co_return;

  // Read after the save and the settling, so the total that later goes to the freeze reflects
  // both.
  const std::optional<core::Order> order = _orderState().order;
  const std::shared_ptr<PrintService> printer = m_consumer.read(printServiceProvider);
  if (!order) {
    _showErrorSnack(l10n().text(kServerNotReady));
    co_return;
  }
  if (!printer) {
    _showNotice(l10n().text(kNoPrinter));
  } else {
    auto naming = _resolveReceiptNames(*order, std::nullopt);
    const ReceiptNames names = co_await naming;
    if (!shown) co_return;
    // The name lookup suspended, so the state is read again and the percentages and the order come
    // from the same snapshot. If the order has left the state meanwhile, the copy read earlier is
    // printed.
    const CurrentOrderState now = _orderState();
    PreReceiptRequest request{
        .cashierName = names.cashierName,
        .order = now.order.value_or(*order),
        .placeName = names.placeName,
        .requestedBy = m_inputs.user.id,
        .strings = receiptStringsOf(ps(this), m_consumer.container()),
        .roomServicePercent = _roomServicePercentOf(now),
        .serviceChargePercent = _branchServicePercentOf(now),
        .takeawayServiceCharge = _takeawayServiceChargeOf(now),
        .waiterName = names.waiterName,
    };
    auto printing = printer->requestPreReceipt(std::move(request));
    const std::optional<std::string> job = co_await printing;
    if (!shown) co_return;
    // No job: pre-checks are switched off, which the print service logs.
    if (job) _showNotice(l10n().text(kBillPrinted));
  }
  // Reached from the no-printer branch and after a missing job too, so a till that prints nothing
  // can still take the order to payment.
  auto freezing = _freezeForPayment(order->total);
  co_await freezing;
}

QCoro::Task<> CashierTerminal::_freezeForPayment(double total) {
  const LifetimeGuard shown = screenGuard(this);
  const CurrentOrderState state = _orderState();
  // In any phase other than saveAndBill the bill has been printed and the order is left unfrozen,
  // without a notice.
  if (!shown || !state.order || _footerPhase(state) != TerminalFooterPhase::saveAndBill) {
    co_return;
  }
  CurrentOrderNotifier& notifier = m_consumer.read(currentOrderProvider.notifier());
  // With this setting on, the lock is asked for up front. Its answer is ignored because the freeze
  // below reports whether the order can be held.
  if (m_consumer.read(forceCloseOrdersProvider)) {
    auto locking = notifier.ensurePaymentLock(true);
    (void)co_await locking;
    if (!shown) co_return;
  }
  auto freezing = notifier.freezeForPayment(total);
  bool frozen = co_await freezing;
  if (!shown) co_return;
  // One retry, for a lock failure only and only with the setting on. For example, a freeze refused
  // by a lock, then a lock obtained, leads to a second freeze; a lock refused again leaves frozen
  // false and falls through to the error. The cast gives null when there is no failure, which
  // skips the retry.
  if (!frozen && dynamic_cast<const LockedFailure*>(_orderState().lastError.get()) &&
      m_consumer.read(forceCloseOrdersProvider)) {
    auto locking = notifier.ensurePaymentLock(true);
    const bool locked = co_await locking;
    if (!shown) co_return;
    if (locked) {
      auto again = notifier.freezeForPayment(total);
      frozen = co_await again;
      if (!shown) co_return;
    }
  }
  if (frozen) co_return;
  const std::shared_ptr<const Failure> failure = _orderState().lastError;
  const std::string_view message = failure ? core::trimText(failure->message()) : "";
  // A missing or blank failure message is replaced by the general text, so the notice is not shown
  // empty.
  _showErrorSnack(message.empty() ? l10n().text(kFailedToConfirm)
                                  : QString::fromUtf8(message.data(), qsizetype(message.size())),
                  kFreezeFailureDuration);
}

QCoro::Task<> CashierTerminal::_unfreezeOrder() {
  const CurrentOrderState state = _orderState();
  // Only an order waiting for payment can be reopened; in other states the call ends before asking
  // for approval.
  if (!state.order || state.order->status != core::OrderStatus::paymentWaiting) co_return;
  const LifetimeGuard shown = screenGuard(this);
  auto asking = requirePermission(this, m_consumer.container(), "orders.orders.edit",
                                  l10n().text(kReopenBody), l10n().text(kReopenTitle),
                                  {.icon = ui_kit::Icon::lockOpen});
  const std::optional<std::string> approver = co_await asking;
  // Who approved is not used further here; an empty result means no approval, and the order stays
  // frozen.
  if (!approver || !shown) co_return;
  CurrentOrderNotifier& notifier = m_consumer.read(currentOrderProvider.notifier());
  auto reopening =
      _runOrderStep([&notifier] { return notifier.changeStatus(core::OrderStatus::confirmed); },
                    kFailedToConfirm);
  const bool reopened = co_await reopening;
  if (!reopened || !shown) co_return;
  const CurrentOrderState now = _orderState();
  // The baseline is rebuilt from the reopened order, so the save gate compares later edits with it
  // and not with the lines as they stood before the freeze.
  if (now.order) m_cleanSignature = cleanSignatureFor(*now.order);
}

}  // namespace cashier
