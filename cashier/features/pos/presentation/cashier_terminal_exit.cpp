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
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/order_cancel_texts.h"
#include "core/models/order.h"
#include "core/utils/order_policies.h"
#include "ui_kit/icons.h"

namespace cashier {

namespace {

// Gives up an order and leaves the terminal. Cancelling goes through _cancelWithApproval, which
// asks for permission unless the server copy proves to be an empty draft, and the table is
// released only after the cancel succeeded. Leaving by _handleExit first lets the engine abandon
// an unsent draft, and asks the cashier only if that draft has saved work. The order id is read
// before the engine is called, as the current order may be gone afterwards. The exit callbacks run
// last, since they may take the screen away.
constexpr LocalizedText kCancelFailed{"Failed to cancel order", "Не удалось отменить заказ",
                                      "Buyurtmani bekor qilib bo'lmadi",
                                      "Буюртмани бекор қилиб бўлмади"};
// %1: the name of the order's waiter.
constexpr LocalizedText kClearTitle{"Clear the order", "Очистить заказ", "Buyurtmani tozalash",
                                    "Буюртмани тозалаш"};
constexpr LocalizedText kClearBody{
    "Are you sure you want to cancel this order? Every item in the cart will be removed.",
    "Вы действительно хотите отменить заказ? Все блюда из корзины будут удалены.",
    "Rostan ham buyurtmani bekor qilmoqchimisiz? Savatdagi barcha taomlar o'chiriladi.",
    "Ростан ҳам буюртмани бекор қилмоқчимисиз? Саватдаги барча таомлар ўчирилади."};
constexpr LocalizedText kNo{"No", "Нет", "Yo'q", "Йўқ"};
constexpr LocalizedText kYes{"Yes", "Да", "Ha", "Ҳа"};
constexpr LocalizedText kSavedDraftTitle{"Bill has saved items", "В счёте есть сохранённые позиции",
                                         "Hisobda saqlangan qatorlar bor",
                                         "Ҳисобда сақланган қаторлар бор"};
constexpr LocalizedText kSavedDraftBody{
    "This bill's items are already saved on the server, but the order is still a draft — it will "
    "not appear in reports or in Back Office. Confirm it to keep it, or cancel the order.",
    "Позиции этого счёта уже сохранены на сервере, но заказ ещё черновик — он не попадёт ни в "
    "отчёты, ни в Back Office. Подтвердите его либо отмените заказ.",
    "Bu hisobning qatorlari serverga saqlangan, lekin buyurtma hamon qoralama — u na hisobotlarda, "
    "na Back Office'da ko'rinadi. Tasdiqlab qoldiring yoki buyurtmani bekor qiling.",
    "Бу ҳисобнинг қаторлари серверга сақланган, лекин буюртма ҳамон қоралама — у на "
    "ҳисоботларда, на Back Office'да кўринади. Тасдиқлаб қолдиринг ёки буюртмани бекор қилинг."};
constexpr LocalizedText kBack{"Back", "Назад", "Ortga", "Ортга"};
constexpr LocalizedText kCancelTheOrder{"Cancel the order", "Отменить заказ",
                                        "Buyurtmani bekor qilish", "Буюртмани бекор қилиш"};
constexpr LocalizedText kConfirmAndLeave{"Confirm and leave", "Подтвердить и выйти",
                                         "Tasdiqlab chiqish", "Тасдиқлаб чиқиш"};
constexpr LocalizedText kLogoutTitle{"Confirm logout", "Подтвердите выход", "Chiqishni tasdiqlash",
                                     "Чиқишни тасдиқлаш"};
constexpr LocalizedText kLogoutBody{"Log out of the system? Unsaved changes will be lost.",
                                    "Выйти из системы? Несохраненные изменения будут потеряны.",
                                    "Tizimdan chiqasizmi? Saqlanmagan o'zgarishlar yo'qoladi.",
                                    "Тизимдан чиқасизми? Сақланмаган ўзгаришлар йўқолади."};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kLogOut{"Log out", "Выйти", "Chiqish", "Чиқиш"};

const QColor kDanger = QColor::fromRgba(0xFFEF4444);
// The permission that _cancelWithApproval asks for before an order that may hold saved work is
// cancelled.
constexpr const char* kDeletePermission = "orders.orders.delete";

// Runs to its end also once the terminal, which `shown` follows, is gone: the
// container outlives it.
QCoro::Task<> releaseTable(ProviderContainer& container, std::string orderId, std::string tableId,
                           bool attachSurvivor, LifetimeGuard shown) {
  auto releasing =
      releaseTableIfAny(std::move(orderId), container, tableId, {.attachSurvivor = attachSurvivor});
  co_await releasing;
  // Only a release that may attach another bill, and whose screen has closed meanwhile, goes on to
  // drop the lock. While the screen is shown, the attached bill keeps it.
  if (!attachSurvivor || shown) co_return;
  // A bill attached after the terminal was left keeps no lock of this till.
  auto letting = container.read(currentOrderProvider.notifier()).releaseHeldLock();
  co_await letting;
}

}  // namespace

// Decides from the server's copy, not from the cart on screen, because a cart that looks empty
// here may still have lines saved on the server. It touches no member after the wait, so it can
// finish without the screen.
QCoro::Task<bool> CashierTerminal::_cancelNeedsApproval(core::Order order) {
  // An order past the draft stage needs approval whatever it holds, so no request is made for it.
  if (order.status != core::OrderStatus::draft) co_return true;
  auto fetching = m_consumer.read(currentOrderProvider.notifier()).fetchServerCopy(order.id);
  const std::optional<core::Order> copy = co_await fetching;
  // A copy that cannot be read may hold saved lines.
  co_return !copy || !core::isAbandonableEmptyDraft(*copy);
}

// Returns true only when the engine step reports the cancel as done. No order, a view-only order,
// a refused approval or a closed screen all give false, and callers then leave the table alone.
QCoro::Task<bool> CashierTerminal::_cancelWithApproval() {
  const CurrentOrderState state = _orderState();
  if (!state.order) co_return false;
  // A copy, so the waiter, status and id used across the waits belong to the order the cashier
  // chose to cancel.
  const core::Order order = *state.order;
  if (_isReadOnlyFor(order.waiterId)) {
    _showErrorSnack(_viewOnlyText(order.waiterId));
    co_return false;
  }
  const LifetimeGuard shown = screenGuard(this);
  auto asking = _cancelNeedsApproval(order);
  const bool needsApproval = co_await asking;
  if (needsApproval) {
    if (!shown) co_return false;
    auto approving =
        requirePermission(this, m_consumer.container(), kDeletePermission,
                          l10n().text(kCancellingOrder).arg(shortOrderId(order.id)),
                          l10n().text(kCancelOrderTitle), {.icon = ui_kit::Icon::close});
    const std::optional<std::string> approver = co_await approving;
    // No approver means the permission was refused or the request was dismissed, and the order
    // stays as it was.
    if (!approver || !shown) co_return false;
  }
  ProviderContainer& container = m_consumer.container();
  // The step captures only the container and cancels the engine's current order; kCancelFailed is
  // the text handed over for a failure.
  auto cancelling = _runOrderStep(
      [&container] { return container.read(currentOrderProvider.notifier()).cancel(); },
      kCancelFailed);
  co_return co_await cancelling;
}

// Cancels while the cashier stays at the terminal. That is why it asks the release to attach a
// surviving bill of the table, so that work can go on with it.
QCoro::Task<> CashierTerminal::_cancelOrder() {
  const CurrentOrderState state = _orderState();
  // Read before the cancel, after which the current order may no longer be this one. Without an
  // order the id is empty, but then the cancel gives false and the id goes unused.
  const std::string orderId = state.order ? state.order->id : std::string();
  const LifetimeGuard shown = screenGuard(this);
  auto cancelling = _cancelWithApproval();
  const bool cancelled = co_await cancelling;
  if (!cancelled || !shown) co_return;
  auto releasing = _releaseTableIfAny(orderId, true);
  co_await releasing;
}

QCoro::Task<std::optional<bool>> CashierTerminal::_confirmClearCart() {
  auto asking = showConfirmDialog(this, {.title = l10n().text(kClearTitle),
                                         .body = l10n().text(kClearBody),
                                         .cancel = l10n().text(kNo),
                                         .confirm = l10n().text(kYes)});
  co_return co_await asking;
}

// Clearing the cart cancels the whole order; it does not just remove lines. The cashier first
// confirms here, and _cancelOrder may then still ask for approval.
QCoro::Task<> CashierTerminal::_clearCart() {
  const CurrentOrderState state = _orderState();
  // With nothing in the cart there is nothing to confirm, so the dialog does not open.
  if (!state.order || _cartItems(state).empty()) co_return;
  const LifetimeGuard shown = screenGuard(this);
  auto asking = _confirmClearCart();
  const std::optional<bool> answer = co_await asking;
  // Comparing the optional with true stops on "No" and on a dismissed dialog alike.
  if (answer != true || !shown) co_return;
  auto cancelling = _cancelOrder();
  co_await cancelling;
}

QCoro::Task<> CashierTerminal::_releaseTableIfAny(std::string orderId, bool attachSurvivor) {
  const LifetimeGuard shown = screenGuard(this);
  if (!shown) co_return;
  const std::optional<std::string> tableId = _effectiveTableId();
  // An order without a table, such as one whose table id is absent or empty, has nothing to
  // release.
  if (!tableId || tableId->empty()) co_return;
  // The ids and the guard go over by value and the container by reference, so the release can
  // finish after the screen has closed.
  auto releasing =
      releaseTable(m_consumer.container(), std::move(orderId), *tableId, attachSurvivor, shown);
  co_await releasing;
}

// A copy of onBack goes into _handleExit's coroutine frame, so the callback stays alive while it
// runs, even if it destroys the screen that owns the original.
QCoro::Task<> CashierTerminal::_handleBack() {
  auto leaving = _handleExit(m_inputs.onBack);
  co_await leaving;
}

// The common way out for actions that leave the order. The action runs at most once, and not at
// all if the cashier decides to stay or the screen closes during a wait.
QCoro::Task<> CashierTerminal::_handleExit(std::function<void()> exitAction) {
  const CurrentOrderState state = _orderState();
  const std::string orderId = state.order ? state.order->id : std::string();
  const LifetimeGuard shown = screenGuard(this);
  // The engine alone decides what becomes of the draft; the outcome tells which follow-up is
  // needed here.
  auto abandoning = m_consumer.read(currentOrderProvider.notifier()).abandonUnsentDraft();
  const UnsentDraftOutcome outcome = co_await abandoning;
  if (!shown) co_return;
  // An abandoned draft frees its table and saved work needs the cashier's decision. The remaining
  // outcomes leave without another step, so a failed abandon, for example when the server cannot
  // be reached, does not hold the cashier at the screen.
  switch (outcome) {
    case UnsentDraftOutcome::abandoned: {
      auto releasing = _releaseTableIfAny(orderId);
      co_await releasing;
      break;
    }
    case UnsentDraftOutcome::hasSavedWork: {
      auto resolving = _resolveSavedDraftOnExit(orderId);
      const bool mayLeave = co_await resolving;
      // The cashier chose to stay, or the chosen confirm or cancel did not go through, so the exit
      // action must not run.
      if (!mayLeave) co_return;
      break;
    }
    case UnsentDraftOutcome::notApplicable:
    case UnsentDraftOutcome::abandonFailed:
    case UnsentDraftOutcome::unknown:
      break;
  }
  if (!shown) co_return;
  // The last step on purpose: nothing after it uses the screen, which the action may have closed.
  if (exitAction) exitAction();
}

// Answers whether the terminal may be left. The order must end up confirmed or cancelled for that;
// staying, dismissing the dialog or a failed step all give false.
QCoro::Task<bool> CashierTerminal::_resolveSavedDraftOnExit(std::string orderId) {
  const LifetimeGuard shown = screenGuard(this);
  const AppLocalizations& words = l10n();
  // Each choice carries its enum value as an int, which the switch below casts back, so the order
  // of the buttons can change without touching the switch.
  std::vector<DialogChoice> choices{
      {.label = words.text(kBack),
       .answer = static_cast<int>(_SavedDraftExit::stay),
       .name = QStringLiteral("saved-draft-stay")},
      {.label = words.text(kCancelTheOrder),
       .answer = static_cast<int>(_SavedDraftExit::cancelOrder),
       .color = kDanger,
       .name = QStringLiteral("saved-draft-cancel")},
      {.label = words.text(kConfirmAndLeave),
       .answer = static_cast<int>(_SavedDraftExit::confirm),
       .name = QStringLiteral("saved-draft-confirm")},
  };
  auto asking = showChoiceDialog(this, words.text(kSavedDraftTitle), words.text(kSavedDraftBody),
                                 std::move(choices));
  const std::optional<int> answer = co_await asking;
  // A dismissed dialog counts as staying, because the saved lines would otherwise be left behind
  // in a draft without a decision.
  if (!answer || !shown) co_return false;
  switch (static_cast<_SavedDraftExit>(*answer)) {
    case _SavedDraftExit::stay:
      co_return false;
    case _SavedDraftExit::confirm: {
      auto confirming = _confirmIfDraft();
      // Leaving depends on the result: if the confirmation fails, the cashier stays with the order
      // still on screen.
      co_return co_await confirming;
    }
    case _SavedDraftExit::cancelOrder: {
      auto cancelling = _cancelWithApproval();
      const bool cancelled = co_await cancelling;
      // A refused approval or failed cancel keeps the cashier here and the table occupied. The
      // release comes only after success, as the order still needs its table until then.
      if (!cancelled || !shown) co_return false;
      auto releasing = _releaseTableIfAny(std::move(orderId));
      co_await releasing;
      co_return true;
    }
  }
  // Reached only by a value outside the three choices, which is treated as staying.
  co_return false;
}

// Asks once and then hands over to onSwitchUser. Unlike _handleBack it does not go through
// _handleExit, so no draft is abandoned and no table released here; the dialog's text warns that
// unsaved changes are lost.
QCoro::Task<> CashierTerminal::_confirmAndLogout() {
  const LifetimeGuard shown = screenGuard(this);
  const AppLocalizations& words = l10n();
  std::vector<DialogChoice> choices{
      {.label = words.text(kCancel), .answer = 0, .name = QStringLiteral("logout-cancel")},
      {.label = words.text(kLogOut),
       .answer = 1,
       .color = kDanger,
       .name = QStringLiteral("logout-confirm")},
  };
  auto asking =
      showChoiceDialog(this, words.text(kLogoutTitle), words.text(kLogoutBody), std::move(choices));
  const std::optional<int> answer = co_await asking;
  // Only the logout button answers 1. Cancel answers 0 and a dismissed dialog gives no value, and
  // both differ from 1.
  if (answer != 1 || !shown) co_return;
  // The callback is optional; without one a confirmed logout does nothing.
  if (m_inputs.onSwitchUser) m_inputs.onSwitchUser();
}

}  // namespace cashier
