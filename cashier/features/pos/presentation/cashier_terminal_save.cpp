// The terminal's saves: save and send to the kitchen, the confirmation of a
// draft and the save before payment.

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/terminal_flow_texts.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {

namespace {

// Saves the cart, confirms drafts and fires items to the kitchen, and decides before payment
// whether unsaved lines need saving first. Two paths share the notifier's saveItems: the explicit
// save goes on to confirm or fire, while the payment gate only persists the lines. Both record a
// signature of the saved cart in m_cleanSignature, which the gate later compares with the current
// lines. That signature must therefore be refreshed after each step that may change the lines.
constexpr LocalizedText kCartEmpty{"Cart is empty — pick a product from the menu first",
                                   "Корзина пуста — сначала выберите продукт из меню",
                                   "Savat bo'sh — avval menyudan mahsulot tanlang",
                                   "Сават бўш — аввал менюдан маҳсулот танланг"};
constexpr LocalizedText kSentToKitchen{"Sent to kitchen", "Отправлено на кухню",
                                       "Oshxonaga yuborildi", "Ошхонага юборилди"};
constexpr LocalizedText kUnsavedBody{
    "This order has unsaved items added. Save them before payment?",
    "В этот заказ добавлены несохранённые позиции. Сохранить их перед оплатой?",
    "Ushbu buyurtmaga saqlanmagan mahsulotlar qo'shilgan. To'lovdan oldin ularni saqlaymizmi?",
    "Ушбу буюртмага сақланмаган маҳсулотлар қўшилган. Тўловдан олдин уларни сақлаймизми?"};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kSaveAndPay{"Save and pay", "Сохранить и оплатить", "Saqlab to'lash",
                                    "Сақлаб тўлаш"};

// A state without an order counts as not a draft, so callers need no separate null check.
bool isDraft(const CurrentOrderState& state) {
  return state.order && state.order->status == core::OrderStatus::draft;
}

}  // namespace

void CashierTerminal::_markCartSaved() {
  // Signs the lines now in the state, not those that were sent, so it must run after a successful
  // save; called earlier, it would make unsaved lines look saved.
  m_cleanSignature = cartSignatureOf(_cartItems(_orderState()));
}

QCoro::Task<> CashierTerminal::_saveAndSendToKitchen() {
  if (_cartItems(_orderState()).empty()) {
    _showErrorSnack(l10n().text(kCartEmpty));
    co_return;
  }
  const LifetimeGuard shown = screenGuard(this);
  CurrentOrderNotifier& notifier = m_consumer.read(currentOrderProvider.notifier());
  auto saving = _runOrderStep([&notifier] { return notifier.saveItems(); }, kServerNotReady);
  const bool saved = co_await saving;
  if (!saved || !shown) co_return;
  // Marked before the next step, so a failed confirmation or firing does not make lines that are
  // already stored count as unsaved.
  _markCartSaved();
  // A bistro branch only confirms the order; other branches also fire the items, which brings the
  // sent notice. A confirmed order in a bistro therefore needs nothing more after the save.
  auto sending = _branchSettings().isBistro() ? _confirmIfDraft() : _sendToKitchen();
  const bool sent = co_await sending;
  // The confirmation and the firing may have replaced the lines.
  if (sent && shown) _markCartSaved();
}

QCoro::Task<bool> CashierTerminal::_sendToKitchen() {
  const CurrentOrderState state = _orderState();
  if (!state.order || state.order->items.empty()) co_return false;
  const LifetimeGuard shown = screenGuard(this);
  CurrentOrderNotifier& notifier = m_consumer.read(currentOrderProvider.notifier());
  // The draft is confirmed before its items are fired, and a failed confirmation ends the step
  // with nothing fired.
  if (isDraft(state)) {
    auto confirming =
        _runOrderStep([&notifier] { return notifier.changeStatus(core::OrderStatus::confirmed); },
                      kFailedToConfirm);
    if (!co_await confirming) co_return false;
  }
  auto firing = _runOrderStep([&notifier] { return notifier.fireItems(); }, kServerNotReady);
  const bool fired = co_await firing;
  // False is also returned when the items were fired but the screen has closed, so it does not
  // prove that nothing reached the kitchen.
  if (!shown || !fired) co_return false;
  _showNotice(l10n().text(kSentToKitchen));
  co_return true;
}

QCoro::Task<bool> CashierTerminal::_confirmIfDraft() {
  // Nothing to confirm counts as success, which lets the caller refresh its signature as after a
  // real confirmation.
  if (!isDraft(_orderState())) co_return true;
  CurrentOrderNotifier& notifier = m_consumer.read(currentOrderProvider.notifier());
  auto confirming =
      _runOrderStep([&notifier] { return notifier.changeStatus(core::OrderStatus::confirmed); },
                    kFailedToConfirm);
  co_return co_await confirming;
}

QCoro::Task<bool> CashierTerminal::_persistDirtyItems() {
  // Lines live on an order, so a dirty cart always has one.
  if (!_isDirty()) co_return true;
  const LifetimeGuard shown = screenGuard(this);
  CurrentOrderNotifier& notifier = m_consumer.read(currentOrderProvider.notifier());
  // The state may still hold a failure from an earlier step, so the pointer is kept to tell a new
  // failure from an old one.
  const std::shared_ptr<const Failure> before = _orderState().lastError;
  auto saving = notifier.saveItems();
  const bool saved = co_await saving;
  // With the screen gone, the outcome is still passed on, but no signature or notice is touched.
  if (!shown) co_return saved;
  if (saved) {
    _markCartSaved();
    co_return true;
  }
  const std::shared_ptr<const Failure> after = _orderState().lastError;
  // Compared by pointer: if failure A was there before and A is still there after a failed save,
  // it is not fresh and the general server text is shown instead of A's message.
  const bool fresh = after && after != before;
  // The lock notice of the order change already names who holds the order.
  if (fresh && dynamic_cast<const LockedFailure*>(after.get())) co_return false;
  _showErrorSnack(fresh ? QString::fromStdString(after->message()) : l10n().text(kServerNotReady));
  co_return false;
}

QCoro::Task<std::optional<bool>> CashierTerminal::_confirmSaveBeforePay() {
  ConfirmDialogTexts texts{.title = l10n().text(kUnsavedTitle),
                           .body = l10n().text(kUnsavedBody),
                           .cancel = l10n().text(kCancel),
                           .confirm = l10n().text(kSaveAndPay)};
  auto asking = showConfirmDialog(this, std::move(texts), QStringLiteral("unsaved-changes"));
  co_return co_await asking;
}

QCoro::Task<bool> CashierTerminal::_passSaveGate() {
  const CurrentOrderState state = _orderState();
  // The order type, the lines and the clean signature together choose between paying at once,
  // saving silently and asking first. True means that payment may go on.
  switch (terminalGate(_orderTypeOf(state), _cartItems(state), m_cleanSignature)) {
    case TerminalGate::proceed:
      co_return true;
    case TerminalGate::autoSave: {
      auto saving = _persistDirtyItems();
      co_return co_await saving;
    }
    case TerminalGate::confirmThenSave: {
      const LifetimeGuard shown = screenGuard(this);
      auto asking = _confirmSaveBeforePay();
      const std::optional<bool> answer = co_await asking;
      // The comparison with true rejects both a refusal and a dialog closed without an answer, so
      // payment stops in either case.
      if (answer != true || !shown) co_return false;
      auto saving = _persistDirtyItems();
      co_return co_await saving;
    }
  }
  // A gate value outside the listed cases refuses payment.
  co_return false;
}

}  // namespace cashier
