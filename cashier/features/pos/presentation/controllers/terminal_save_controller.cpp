// The terminal's saves: save and send to the kitchen, the confirmation of a
// draft and the save before payment.

#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "cashier/l10n/pos/terminal_save_texts.h"

namespace cashier {

using namespace terminal_save_text;

namespace {

// False when there is no order at all, so callers need no separate test before asking.
bool isDraft(const CurrentOrderState& state) {
  return state.order && state.order->status == core::OrderStatus::draft;
}

}  // namespace

// The container, facts and notices are references that must outlive this controller. The clean
// signature starts as none and stays so until a save or setCleanSignature gives one.
TerminalSaveController::TerminalSaveController(ProviderContainer& container, QWidget* terminal,
                                               const TerminalOrderFacts& facts,
                                               TerminalNotices& notices)
    : m_container(container), m_terminal(terminal), m_facts(facts), m_notices(notices) {}

// Worked out from the current lines at each call; there is no flag to keep in step when the cart
// changes.
bool TerminalSaveController::_isDirty() const {
  return isBillDirty(m_facts._cartItems(m_facts._orderState()), m_cleanSignature);
}

// Takes the lines as they are at the moment of the call, so it belongs after a step that
// succeeded. Called ahead of a save that then fails, it would make unsaved lines count as saved.
void TerminalSaveController::_markCartSaved() {
  m_cleanSignature = cartSignatureOf(m_facts._cartItems(m_facts._orderState()));
}

// Saves the lines, marks them clean and then sends them on. Nothing is returned: a caller learns
// of a failure from lastError in the order state, as the pre-check does.
QCoro::Task<> TerminalSaveController::_saveAndSendToKitchen() {
  if (m_facts._cartItems(m_facts._orderState()).empty()) {
    m_notices._showErrorSnack(m_facts.l10n().text(kCartEmpty));
    co_return;
  }
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  CurrentOrderNotifier& notifier = m_container.read(currentOrderProvider.notifier());
  auto saving =
      m_notices._runOrderStep([&notifier] { return notifier.saveItems(); }, kServerNotReady);
  const bool saved = co_await saving;
  if (!saved || !shown) co_return;
  // Marked before the sending, because the lines are stored by now. If the confirmation or the
  // firing fails, the cart still counts as saved.
  _markCartSaved();
  // Only the chosen coroutine is started. A bistro confirms the draft and fires nothing; other
  // branches confirm and then fire.
  auto sending = m_facts._branchSettings().isBistro() ? _confirmIfDraft() : _sendToKitchen();
  const bool sent = co_await sending;
  // The confirmation and the firing may have replaced the lines.
  if (sent && shown) _markCartSaved();
}

// Answers false without a notice when there is no order or it has no lines.
QCoro::Task<bool> TerminalSaveController::_sendToKitchen() {
  const CurrentOrderState state = m_facts._orderState();
  if (!state.order || state.order->items.empty()) co_return false;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  CurrentOrderNotifier& notifier = m_container.read(currentOrderProvider.notifier());
  // A draft must be confirmed before its lines are fired; if that fails, the firing is not tried.
  if (isDraft(state)) {
    auto confirming = m_notices._runOrderStep(
        [&notifier] { return notifier.changeStatus(core::OrderStatus::confirmed); },
        kFailedToConfirm);
    if (!co_await confirming) co_return false;
  }
  auto firing =
      m_notices._runOrderStep([&notifier] { return notifier.fireItems(); }, kServerNotReady);
  const bool fired = co_await firing;
  // Also false when the firing succeeded but the screen has closed, so the caller does not go on
  // to use the screen's state.
  if (!shown || !fired) co_return false;
  m_notices._showNotice(m_facts.l10n().text(kSentToKitchen));
  co_return true;
}

// An order past the draft stage, or no order, needs no confirmation and counts as success.
QCoro::Task<bool> TerminalSaveController::_confirmIfDraft() {
  if (!isDraft(m_facts._orderState())) co_return true;
  CurrentOrderNotifier& notifier = m_container.read(currentOrderProvider.notifier());
  auto confirming = m_notices._runOrderStep(
      [&notifier] { return notifier.changeStatus(core::OrderStatus::confirmed); },
      kFailedToConfirm);
  co_return co_await confirming;
}

// Calls the notifier directly instead of through _runOrderStep, so it picks the notice itself and
// can stay silent about a lock.
QCoro::Task<bool> TerminalSaveController::_persistDirtyItems() {
  // Lines live on an order, so a dirty cart always has one.
  if (!_isDirty()) co_return true;
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  CurrentOrderNotifier& notifier = m_container.read(currentOrderProvider.notifier());
  // Kept to tell a failure of this save from an older one still in the state. If `before` and
  // `after` are the same object, the save reported nothing new, and the general kServerNotReady
  // text is shown instead of the old message.
  const std::shared_ptr<const Failure> before = m_facts._orderState().lastError;
  auto saving = notifier.saveItems();
  const bool saved = co_await saving;
  // With the screen gone the result is passed on, but neither the signature nor a notice is
  // touched.
  if (!shown) co_return saved;
  if (saved) {
    _markCartSaved();
    co_return true;
  }
  const std::shared_ptr<const Failure> after = m_facts._orderState().lastError;
  const bool fresh = after && after != before;
  // The lock notice of the order change already names who holds the order.
  if (fresh && dynamic_cast<const LockedFailure*>(after.get())) co_return false;
  m_notices._showErrorSnack(fresh ? QString::fromStdString(after->message())
                                  : m_facts.l10n().text(kServerNotReady));
  co_return false;
}

QCoro::Task<std::optional<bool>> TerminalSaveController::_confirmSaveBeforePay() {
  ConfirmDialogTexts texts{.title = m_facts.l10n().text(kUnsavedTitle),
                           .body = m_facts.l10n().text(kUnsavedBody),
                           .cancel = m_facts.l10n().text(kCancel),
                           .confirm = m_facts.l10n().text(kSaveAndPay)};
  auto asking =
      showConfirmDialog(m_terminal.data(), std::move(texts), QStringLiteral("unsaved-changes"));
  co_return co_await asking;
}

// The gate is chosen from the order type, the lines and the clean signature. `proceed` goes on
// without saving, `autoSave` saves without asking, and `confirmThenSave` saves only after a yes.
// In both saving cases a failed save stops the payment.
QCoro::Task<bool> TerminalSaveController::_passSaveGate() {
  const CurrentOrderState state = m_facts._orderState();
  switch (terminalGate(m_facts._orderTypeOf(state), m_facts._cartItems(state), m_cleanSignature)) {
    case TerminalGate::proceed:
      co_return true;
    case TerminalGate::autoSave: {
      auto saving = _persistDirtyItems();
      co_return co_await saving;
    }
    case TerminalGate::confirmThenSave: {
      const LifetimeGuard shown = screenGuard(m_terminal.data());
      auto asking = _confirmSaveBeforePay();
      const std::optional<bool> answer = co_await asking;
      // The answer has three states: only an explicit true goes on, while false and none
      // (dismissed) both stop. Testing just for a value would take a false for consent.
      if (answer != true || !shown) co_return false;
      auto saving = _persistDirtyItems();
      co_return co_await saving;
    }
  }
  // Reached for a gate value that no case above handles; payment is then refused.
  co_return false;
}

}  // namespace cashier
