/*
 * Decides when the current order may be edited, and moves orders into and out of the state. Each
 * check reads the state and answers true when it has refused, leaving the failure in lastError, so
 * a caller stops on true. attachOrder installs the new order before it waits for the server, while
 * clear gives a held lock back before it empties the state; both compare the order id after
 * waiting, as another order may have been installed meanwhile. Saving runs through the edit queue,
 * whereas kitchen events change the order at once.
 */
#include "cashier/features/pos/application/current_order_notifier.h"

#include <set>
#include <string>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/domain/can_edit_order.h"
#include "cashier/features/pos/domain/remote_kitchen_update.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

// The refusals are the same in every language; the screens word the coded
// ones themselves.
constexpr const char* kSettledMessage =
    "Buyurtma to'langan — tahrirlash yopiq. O'zgartirish uchun buyurtmani yakunlab, qaytarish "
    "oynasidan foydalaning.";
constexpr const char* kNotMineMessage =
    "Bu buyurtma boshqa xodimga tegishli — tahrirlash huquqingiz yo'q.";

std::string_view wordFor(ComboLineAttribute attribute) {
  switch (attribute) {
    case ComboLineAttribute::quantity:
      return "miqdorini";
    case ComboLineAttribute::weight:
      return "vaznini";
    case ComboLineAttribute::guest:
      return "mehmonini";
    case ComboLineAttribute::takeaway:
      return "saboy holatini";
  }
  return {};
}

// Builds the sentence around the combo's name, falling back to "Combo" when it is missing or
// empty. A nameless combo with quantity begins "Combo tarkibidagi qatorning miqdorini o'zgartirib
// bo'lmaydi".
std::string comboLineMessage(const core::OrderItem& line, ComboLineAttribute attribute) {
  std::string message = line.comboName && !line.comboName->empty() ? *line.comboName : "Combo";
  message += " tarkibidagi qatorning ";
  message += wordFor(attribute);
  message +=
      " o'zgartirib bo'lmaydi — combo BUTUN sotiladi. Faqat alternativani almashtirish mumkin "
      "(combo sarlavhasidagi 'Tahrirlash' tugmasi)";
  return message;
}

std::shared_ptr<const Failure> coded(const char* code) {
  return std::make_shared<const ConflictFailure>("", code);
}

bool isDeliveryPlatform(core::OrderSource source) {
  return source == core::OrderSource::uzumTezkor || source == core::OrderSource::yandexEats;
}

}  // namespace

CurrentOrderState CurrentOrderNotifier::build() {
  // The timer's callback holds a bare pointer to this notifier, so the timer has to be cancelled
  // when the provider is disposed.
  ref().onDispose([this] { _cancelHeartbeat(); });
  ref().listen(wsOrderEventsProvider, [this](const AsyncValue<core::WsMessage>& event) {
    // A reconnect shows the last message again while loading; that is no news.
    if (event.isLoading() || event.hasError() || !event.hasValue()) return;
    const core::WsMessage& message = *event.value();
    if (message.payload) applyRemoteKitchenUpdate(message.type, message.payload);
  });
  return CurrentOrderState::initial();
}

void CurrentOrderNotifier::_emitError(std::shared_ptr<const Failure> failure) {
  setState(state().copyWith({.inFlight = false, .lastError = std::move(failure)}));
}

// Answers true in every case, so that a check can record its failure and report the refusal in one
// return.
bool CurrentOrderNotifier::refuse(std::shared_ptr<const Failure> failure) {
  _emitError(std::move(failure));
  return true;
}

bool CurrentOrderNotifier::_rejectIfSettled(std::optional<double> newTotal) {
  const CurrentOrderState& s = state();
  if (!s.order) return false;
  // The margin absorbs rounding in the sums: for a total of 100, a paid 99.9995 counts as paid and
  // 99.99 does not. An order with nothing paid is never settled, even when its total is 0.
  const bool paid = s.paidTotal > 0 && s.paidTotal >= s.order->total - 0.001;
  if (!paid) return false;
  const bool fiscal = _fiscalEnabledForGate();
  const core::Order& order = *s.order;
  if (newTotal &&
      core::paidOrderEditAllowed(fiscal, order.orderType, order.source, *newTotal, s.paidTotal)) {
    return false;
  }
  // When only the total stands in the way, the screens say so.
  if (newTotal && core::paidOrderTypeEditable(fiscal, order.orderType, order.source)) {
    return refuse(coded("order_below_paid"));
  }
  return refuse(std::make_shared<const ConflictFailure>(kSettledMessage));
}

bool CurrentOrderNotifier::_rejectIfAggregator() {
  const auto& order = state().order;
  if (!order || !isDeliveryPlatform(order->source)) return false;
  return refuse(coded("order_aggregator_readonly"));
}

bool CurrentOrderNotifier::_rejectIfFrozen(const core::List<core::OrderItem>* incomingItems) {
  const auto& order = state().order;
  if (!order || order->status != core::OrderStatus::paymentWaiting) return false;
  // Without incomingItems there is nothing to compare, so every edit of an order waiting for
  // payment is refused.
  if (incomingItems && core::frozenPatchKeepsItems(order->items, *incomingItems)) return false;
  return refuse(coded("order_frozen"));
}

bool CurrentOrderNotifier::_rejectIfNotMine() {
  const auto& order = state().order;
  if (!order) return false;
  if (canEditOrder(ref().read(currentUserProvider), order->waiterId)) return false;
  return refuse(std::make_shared<const AuthFailure>(kNotMineMessage));
}

bool CurrentOrderNotifier::_rejectIfComboLine(std::string_view lineId,
                                              ComboLineAttribute attribute) {
  const auto& order = state().order;
  if (!order) return false;
  for (const auto& line : order->items) {
    // A matching line without a combo instance is skipped too, so ordinary lines pass the check,
    // as does an unknown id.
    if (line.id != lineId || !line.comboInstanceId || line.comboInstanceId->empty()) continue;
    return refuse(std::make_shared<const ApiFailure>(comboLineMessage(line, attribute), 0));
  }
  return false;
}

bool CurrentOrderNotifier::_fiscalEnabledForGate() {
  const auto& flag = ref().read(taxIntegrationEnabledStrictProvider);
  // A flag that is reloading does not count as known, even if it still carries an earlier false;
  // the stricter reading applies until loading ends.
  const bool knownOff = !flag.isLoading() && !flag.hasError() && flag.hasValue() && !*flag.value();
  return !knownOff;
}

void CurrentOrderNotifier::applyRemoteKitchenUpdate(std::string_view eventType,
                                                    const core::WsPayload& payload) {
  const CurrentOrderState& s = state();
  auto update = remoteKitchenUpdate(s.order, payload, s.version, eventType);
  if (!update) return;
  // Order and version are replaced in one change, so no reader can pair the new lines with the old
  // version.
  setState(s.copyWith({.order = std::move(update->order), .version = update->version}));
}

bool CurrentOrderNotifier::holdsOrder(std::string_view orderId) const {
  const auto& order = state().order;
  return order && order->id == orderId;
}

// Switches the state first and talks to the server afterwards, so the screens show the new order
// without waiting. It answers true on every normal return, even when the old lock could not be
// released.
QCoro::Task<bool> CurrentOrderNotifier::attachOrder(core::Order order, int64_t version) {
  m_billSettled = false;
  const auto alive = guard();
  // Taken before the order is moved into the state below; the later checks need the id.
  const std::string orderId = order.id;
  std::set<std::string> known;
  for (const auto& line : order.items) known.insert(line.id);
  const CurrentOrderState& s = state();
  const bool sameOrder = holdsOrder(orderId);
  // Worked out before setState replaces the old order. The id is set only when a different order
  // is open and its lock is held.
  const std::optional<std::string> heldLockOf =
      !sameOrder && s.order && s.lockHeld ? std::optional<std::string>(s.order->id) : std::nullopt;
  // The other bill's lock and percentage are not this bill's: a lock kept
  // would let its edits skip their own lock, and the percentage would be
  // charged to it.
  CurrentOrderState next = sameOrder ? s : CurrentOrderState::initial();
  // For the same order the timer is left running, because its lock is kept along with the state.
  if (!sameOrder) _cancelHeartbeat();
  // inFlight stays true until the payments have been read, since paidTotal is only a starting 0
  // until then.
  next = next.copyWith({.order = std::move(order),
                        .version = version,
                        .conflictedRecently = false,
                        .inFlight = true,
                        .dispatchedItemIds = std::move(known),
                        .paidTotal = 0.0,
                        .clearError = true});
  setState(std::move(next));
  if (const auto repo = _repo(); repo && heldLockOf) {
    // Whatever the server says: a lock it kept expires.
    auto releasing = repo->releaseLock(*heldLockOf);
    co_await releasing;
    if (!alive) co_return true;
  }
  try {
    auto refreshing = refreshPaidTotal();
    co_await refreshing;
  } catch (...) {
    // Without this the order would stay marked as busy after an exception. The flag is cleared
    // only while this order is still current, because a different one may have a request of its
    // own running.
    if (alive && holdsOrder(orderId)) setState(state().copyWith({.inFlight = false}));
    throw;
  }
  if (alive && holdsOrder(orderId)) setState(state().copyWith({.inFlight = false}));
  co_return true;
}

QCoro::Task<> CurrentOrderNotifier::clear() {
  _cancelHeartbeat();
  if (!guard()) co_return;
  const auto alive = guard();
  const auto repo = _repo();
  const CurrentOrderState& s = state();
  if (repo && s.order && s.lockHeld) {
    const std::string orderId = s.order->id;
    // Whatever the server says, the order is let go; a lock it kept expires.
    auto releasing = repo->releaseLock(orderId);
    co_await releasing;
    // If order B was attached while A's lock was being released, B's state and its settled flag
    // are left alone.
    if (!alive || !holdsOrder(orderId)) co_return;
  }
  m_billSettled = false;
  setState(CurrentOrderState::initial());
}

QCoro::Task<bool> CurrentOrderNotifier::saveItems() {
  return _serialize([this] { return saveItemsInternal(); });
}

// Reads the lines when the queue starts it, not when saveItems is called, so edits queued earlier
// are included in the save.
QCoro::Task<bool> CurrentOrderNotifier::saveItemsInternal() {
  const auto& s = state();
  if (!s.order) co_return false;
  // Lines and percentage are copied out because the state may be replaced while the commit waits.
  // The held percentage is passed along so that the commit computes the discount with it.
  const core::List<core::OrderItem> items = s.order->items;
  const auto percent = s.discountPercent;
  auto committing = _commitItems(items, {.discountPercent = percent});
  co_return co_await committing;
}

std::shared_ptr<OrdersRepository> CurrentOrderNotifier::_repo() {
  return ref().read(ordersRepositoryProvider);
}

std::optional<std::string> CurrentOrderNotifier::_employeeId() {
  const auto& user = ref().read(currentUserProvider);
  return user ? std::optional<std::string>(user->id) : std::nullopt;
}

std::optional<std::string> CurrentOrderNotifier::_cashierSessionId() {
  const auto& shift = ref().read(currentShiftProvider);
  return shift ? std::optional<std::string>(shift->id) : std::nullopt;
}

}  // namespace cashier
