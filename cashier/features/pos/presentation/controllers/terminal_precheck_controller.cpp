// The terminal's pre-check: the bill handed to the guest, the freeze for
// payment that follows it in the restaurant, and the reopen of a frozen bill.

#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/precheck_texts.h"
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "core/models/order.h"
#include "core/utils/text.h"

namespace cashier {

using namespace precheck_text;

namespace {

// A frozen bill is held up long enough to be read and acted on.
constexpr std::chrono::seconds kFreezeFailureDuration{12};

}  // namespace

// The container, facts, notices and saves are kept as references and must outlive this controller.
// The terminal is a QPointer, which turns null when the widget is destroyed.
TerminalPrecheckController::TerminalPrecheckController(
    ProviderContainer& container, QWidget* terminal, const TerminalOrderFacts& facts,
    TerminalNotices& notices, TerminalSaveController& saves, std::string employeeId)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_notices(notices),
      m_saves(saves),
      m_employeeId(std::move(employeeId)) {}

QCoro::Task<ReceiptNames> TerminalPrecheckController::_resolveReceiptNames(
    core::Order order, std::optional<std::string> checkoutCashierName) {
  auto resolving =
      resolveReceiptNamesFor(m_container, std::move(order), std::move(checkoutCashierName));
  co_return co_await resolving;
}

// Runs in a fixed order: save what is unsaved, settle the totals, print, then freeze. Printing
// after the settling puts the settled figures on the bill, and freezing last leaves the order open
// to the save before it.
QCoro::Task<> TerminalPrecheckController::_printPreReceipt() {
  // Tested after the awaits below, before the facts or notices are used again, since the screen
  // may close during each of them.
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState before = m_facts._orderState();
  const bool draft = before.order && before.order->status == core::OrderStatus::draft;
  // A draft is sent even when its lines match the last save, because it still has to be confirmed.
  // An empty cart skips the save and goes on to the totals.
  if ((m_saves._isDirty() || draft) && !m_facts._cartItems(before).empty()) {
    auto saving = m_saves._saveAndSendToKitchen();
    co_await saving;
    // The failed step showed its own notice.
    if (!shown || m_facts._orderState().lastError) co_return;
  }
  CurrentOrderNotifier& notifier = m_container.read(currentOrderProvider.notifier());
  // The result is dropped on purpose of the flow: a failed settling does not stop the bill. The
  // order is read only after this, so it includes whatever the settling changed.
  auto settling = notifier.settleBillTotals();
  (void)co_await settling;
  if (!shown) co_return;

  const std::optional<core::Order> order = m_facts._orderState().order;
  const std::shared_ptr<PrintService> printer = m_container.read(printServiceProvider);
  // Without an order there is nothing to print or freeze, so the flow ends here with an error
  // notice.
  if (!order) {
    m_notices._showErrorSnack(m_facts.l10n().text(kServerNotReady));
    co_return;
  }
  if (!printer) {
    m_notices._showNotice(m_facts.l10n().text(kNoPrinter));
  } else {
    auto naming = _resolveReceiptNames(*order, std::nullopt);
    const ReceiptNames names = co_await naming;
    if (!shown) co_return;
    // The state is read again because it may have changed while the names were resolved. The order
    // and the three charge figures come from this one snapshot; the earlier copy of the order
    // serves only if the state no longer holds one.
    const CurrentOrderState now = m_facts._orderState();
    PreReceiptRequest request{
        .cashierName = names.cashierName,
        .order = now.order.value_or(*order),
        .placeName = names.placeName,
        .requestedBy = m_employeeId,
        .strings = receiptStringsOf(ps(m_terminal.data()), m_container),
        .roomServicePercent = m_facts._roomServicePercentOf(now),
        .serviceChargePercent = m_facts._branchServicePercentOf(now),
        .takeawayServiceCharge = m_facts._takeawayServiceChargeOf(now),
        .waiterName = names.waiterName,
    };
    auto printing = printer->requestPreReceipt(std::move(request));
    const std::optional<std::string> job = co_await printing;
    if (!shown) co_return;
    // No job: pre-checks are switched off, which the print service logs.
    if (job) m_notices._showNotice(m_facts.l10n().text(kBillPrinted));
  }
  // Reached also without a printer and without a job, so the bill is frozen whether or not
  // anything was printed. The total is the one read after the settling.
  auto freezing = _freezeForPayment(order->total);
  co_await freezing;
}

// Acts only while the footer phase is saveAndBill; in other phases it returns without a notice. It
// freezes once, tries a second time if a lock was in the way, and shows an error if the order is
// still not frozen.
QCoro::Task<> TerminalPrecheckController::_freezeForPayment(double total) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState state = m_facts._orderState();
  if (!shown || !state.order || m_facts._footerPhase(state) != TerminalFooterPhase::saveAndBill) {
    co_return;
  }
  CurrentOrderNotifier& notifier = m_container.read(currentOrderProvider.notifier());
  // The answer of this first lock is ignored: the freeze below decides, and a refusal because of a
  // lock is handled after it.
  if (m_container.read(forceCloseOrdersProvider)) {
    auto locking = notifier.ensurePaymentLock(true);
    (void)co_await locking;
    if (!shown) co_return;
  }
  auto freezing = notifier.freezeForPayment(total);
  bool frozen = co_await freezing;
  if (!shown) co_return;
  // Only a LockedFailure earns a second try, and only with the force-close setting on. The cast
  // gives null when there is no failure or one of another kind, so those cases go straight to the
  // notice.
  if (!frozen && dynamic_cast<const LockedFailure*>(m_facts._orderState().lastError.get()) &&
      m_container.read(forceCloseOrdersProvider)) {
    auto locking = notifier.ensurePaymentLock(true);
    const bool locked = co_await locking;
    if (!shown) co_return;
    // One retry and no loop: if the lock is refused or the second freeze fails, `frozen` stays
    // false and the notice below is shown.
    if (locked) {
      auto again = notifier.freezeForPayment(total);
      frozen = co_await again;
      if (!shown) co_return;
    }
  }
  if (frozen) co_return;
  // Read after the last attempt, so the notice tells of the retry if there was one. A message that
  // is empty once trimmed, or no failure at all, gives the general kFailedToConfirm text.
  const std::shared_ptr<const Failure> failure = m_facts._orderState().lastError;
  const std::string_view message = failure ? core::trimText(failure->message()) : "";
  m_notices._showErrorSnack(message.empty()
                                ? m_facts.l10n().text(kFailedToConfirm)
                                : QString::fromUtf8(message.data(), qsizetype(message.size())),
                            kFreezeFailureDuration);
}

// Moves a bill from paymentWaiting back to confirmed once the permission is granted. An order in
// another status is left alone, without a question or a notice.
QCoro::Task<> TerminalPrecheckController::_unfreezeOrder() {
  const CurrentOrderState state = m_facts._orderState();
  if (!state.order || state.order->status != core::OrderStatus::paymentWaiting) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  auto asking = requirePermission(
      m_terminal.data(), m_container, "orders.orders.edit", m_facts.l10n().text(kReopenBody),
      m_facts.l10n().text(kReopenTitle), {.icon = ui_kit::Icon::lockOpen});
  const std::optional<std::string> approver = co_await asking;
  // None means the permission was not given. Who approved is not used further here; only the
  // presence of an answer counts.
  if (!approver || !shown) co_return;
  CurrentOrderNotifier& notifier = m_container.read(currentOrderProvider.notifier());
  auto reopening = m_notices._runOrderStep(
      [&notifier] { return notifier.changeStatus(core::OrderStatus::confirmed); },
      kFailedToConfirm);
  const bool reopened = co_await reopening;
  if (!reopened || !shown) co_return;
  // Read again, since the status change may have replaced the order. Setting its signature as the
  // clean one makes the reopened lines the baseline for _isDirty, so later edits are measured
  // against them.
  const CurrentOrderState now = m_facts._orderState();
  if (now.order) m_saves.setCleanSignature(cleanSignatureFor(*now.order));
}

}  // namespace cashier
