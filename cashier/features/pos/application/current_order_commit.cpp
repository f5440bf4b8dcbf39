// Where the current order comes into being on the server, where its line
// list is saved with fresh figures, and where every change's answer lands.

#include <set>
#include <string>
#include <utility>

#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/item_patch_retry.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"
#include "core/utils/order_policies.h"
#include "core/utils/uuid.h"

namespace cashier {

namespace {

constexpr const char* kNoClientMessage = "API klient hali tayyor emas";

const core::Logger& logger() {
  return core::Logger::get(CurrentOrderNotifier::kLoggerName);
}

// The lines known to the server that the new order still has; none known
// stays none known.
std::set<std::string> keptDispatched(const std::set<std::string>& known, const core::Order& order) {
  std::set<std::string> kept;
  if (known.empty()) return kept;
  // Ids are only ever dropped here, not added: known a, b, c against an order with lines b, c, d
  // gives b, c. Line d stays out until something else marks it as dispatched.
  for (const auto& line : order.items) {
    if (known.contains(line.id)) kept.insert(line.id);
  }
  return kept;
}

}  // namespace

// --- The figures ---

core::DateTime CurrentOrderNotifier::_now() {
  // The time comes from the timer factory's clock, not from the system directly, so room time and
  // weighing times follow one clock. It is turned to local time before use.
  return ref().read(timerFactoryProvider)->clock().now().toLocal();
}

// Gives a copy of the table, or none when there is no table id, the tables are not loaded or the
// id is not among them. Callers must treat none as a normal case.
std::optional<core::RestaurantTable> CurrentOrderNotifier::_tableForCurrentOrder(
    std::optional<std::string> tableIdOverride) {
  const auto& order = state().order;
  // A given override wins even when it is empty: an empty one ends in no table, not in the order's
  // own.
  const std::optional<std::string> tableId =
      tableIdOverride ? tableIdOverride : (order ? order->tableId : std::nullopt);
  if (!tableId || tableId->empty()) return std::nullopt;
  const auto& tables = ref().read(tablesProvider);
  if (!tables) return std::nullopt;
  for (const auto& table : *tables) {
    if (table.id == *tableId) return table;
  }
  return std::nullopt;
}

// The room is found only through the table, so an override prices the room of the table the order
// is about to move to. A table without a room gives none.
std::optional<core::Room> CurrentOrderNotifier::_roomForCurrentOrder(
    std::optional<std::string> tableIdOverride) {
  const auto table = _tableForCurrentOrder(std::move(tableIdOverride));
  if (!table || !table->roomId || table->roomId->empty()) return std::nullopt;
  const auto& rooms = ref().read(roomsProvider);
  if (!rooms) return std::nullopt;
  for (const auto& room : *rooms) {
    if (room.id == *table->roomId) return room;
  }
  return std::nullopt;
}

// Works out figures from the given lines and writes nothing to the state. A fixed discount beats
// whatever the caller passed. A percentage held in the state is not filled in here: callers that
// want it to count must pass it in the options.
OrderTotals CurrentOrderNotifier::_recalcTotals(const core::List<core::OrderItem>& lines,
                                                core::OrderType type, RecalcOptions options) {
  const auto table = _tableForCurrentOrder(options.tableIdOverride);
  const auto room = _roomForCurrentOrder(options.tableIdOverride);
  const BranchSettings settings = ref().read(branchSettingsProvider);
  const CurrentOrderState& s = state();
  std::optional<double> percent = options.discountPercent;
  std::optional<double> amount = options.discountAmount;
  if (s.fixedDiscount) {
    // The amount the cashier entered, not a share that grows with the lines.
    percent.reset();
    amount = s.fixedDiscount;
  } else if (!percent && !amount && !s.discountPercent && s.order) {
    // An order opened from a list or after a restart holds no percentage:
    // its discount is the amount it carries, not nothing.
    amount = s.order->discount;
  }
  // The pointers lead to locals of this call and to the order in the state, so they are good only
  // while the calculation runs. A missing table, room or order goes in as null.
  return computeOrderTotals(lines, {.orderType = type,
                                    .discountPercent = percent,
                                    .discountAmount = amount,
                                    .settings = &settings,
                                    .table = table ? &*table : nullptr,
                                    .room = room ? &*room : nullptr,
                                    .order = s.order ? &*s.order : nullptr,
                                    .now = _now(),
                                    .billSettled = m_billSettled});
}

// Brings the saved figures up to date before payment, and answers true when nothing needs saving.
// Once a timed bill is settled, the flag makes later calls return at once and is also handed to
// the totals calculation; createOrder takes it back.
QCoro::Task<bool> CurrentOrderNotifier::settleBillTotals() {
  if (m_billSettled) co_return true;
  if (!state().order || state().order->status == core::OrderStatus::paymentWaiting) co_return true;
  const core::Order order = *state().order;
  const auto percent = state().discountPercent;
  // With a percentage held, the amount stays out and is worked out anew. Without one, the order's
  // own discount is passed on, so that saving fresh figures does not lose it.
  const std::optional<double> amount =
      percent ? std::nullopt : std::optional<double>(order.discount);
  const auto table = _tableForCurrentOrder();
  const auto room = _roomForCurrentOrder();
  // Time counts only with both an hourly price above zero and a real table id on the order.
  const bool timeBilling =
      placeHourlyPrice(room ? &*room : nullptr, table ? &*table : nullptr) > 0 && order.tableId &&
      !order.tableId->empty();
  const OrderTotals totals = _recalcTotals(order.items, order.orderType,
                                           {.discountPercent = percent, .discountAmount = amount});
  // Stored minutes may be ahead of the fresh ones but not behind: 60 stored against 75 worked out
  // needs a save, 75 against 75 or 70 does not.
  const bool minutesKept = !timeBilling || order.roomTimeMinutes >= totals.roomTimeMinutes;
  if (minutesKept && !storedTotalsStale(order, totals)) {
    // Only a timed bill is marked. One without an hourly price is compared afresh at each call.
    if (timeBilling) m_billSettled = true;
    co_return true;
  }
  const auto alive = guard();
  auto committing =
      _commitItems(order.items, {.discountAmount = amount, .discountPercent = percent});
  const bool committed = co_await committing;
  // A commit that failed, or waits in the outbox, left the server's figures
  // stale: the next settle tries again.
  if (committed && timeBilling && alive && holdsOrder(order.id)) m_billSettled = true;
  co_return committed;
}

// --- Creating ---

QCoro::Task<bool> CurrentOrderNotifier::createOrder(core::OrderType orderType,
                                                    std::optional<std::string> tableId,
                                                    std::optional<int64_t> guestCount,
                                                    std::optional<std::string> label,
                                                    NewOrderDetails details) {
  const auto repo = _repo();
  if (!repo) {
    _emitError(std::make_shared<const NetworkFailure>(kNoClientMessage));
    co_return false;
  }
  // The busy mark goes up before the request and the last error goes away, so an old message does
  // not stand beside a new attempt.
  setState(state().copyWith({.inFlight = true, .clearError = true}));
  const auto employee = _employeeId();
  NewOrder request;
  request.orderType = orderType;
  request.tableId = std::move(tableId);
  request.guestCount = guestCount;
  request.label = std::move(label);
  request.reservationId = std::move(details.reservationId);
  request.customerName = std::move(details.customerName);
  request.customerPhone = std::move(details.customerPhone);
  request.employeeId = employee;
  // The employee who opens the order is also its first waiter; changeWaiter can hand it over
  // later.
  request.waiterId = employee;
  request.cashierSessionId = _cashierSessionId();
  const auto alive = guard();
  auto creating = repo->createOrder(std::move(request), core::newUuidV4());
  Result<VersionedOrder> result = co_await creating;
  // The order may exist on the server by now, so the true outcome is reported, but the state is no
  // longer this call's to write.
  if (!alive) co_return result.isSuccess();
  if (!result) {
    _emitError(result.sharedFailure());
    co_return false;
  }
  VersionedOrder created = std::move(result).value();
  // The settled room time was the previous bill's.
  m_billSettled = false;
  // Built from an empty state and not with copyWith: the previous order's discount, dispatched ids
  // and conflict mark must not pass to the new one.
  CurrentOrderState fresh;
  fresh.order = std::move(created.order);
  fresh.version = created.version;
  setState(std::move(fresh));
  co_return true;
}

// --- Committing the line list ---

QCoro::Task<bool> CurrentOrderNotifier::_commitItems(core::List<core::OrderItem> items,
                                                     CommitOptions options) {
  // The local checks come first, then the payment lock, then one send with at most one resend, and
  // the last answer goes to _applyMutationResult. The new lines are not written to the state here;
  // they get there only with an accepted answer.
  const auto repo = _repo();
  if (!repo || !state().order) co_return false;
  // The id is copied because another order may be opened during the waits below; holdsOrder
  // compares against it before the state is written.
  const std::string orderId = state().order->id;
  const OrderTotals totals = _recalcTotals(
      items, state().order->orderType,
      {.discountPercent = options.discountPercent, .discountAmount = options.discountAmount});
  // The settled check gets the total these lines would lead to, not the stored one. The checks run
  // in this order and the first refusal skips the rest, the lock included.
  if (_rejectIfSettled(totals.total) || _rejectIfAggregator() || _rejectIfFrozen(&items) ||
      _rejectIfNotMine()) {
    co_return false;
  }
  const auto alive = guard();
  auto locking = ensurePaymentLock(false);
  const bool locked = co_await locking;
  // Without the lock the holder or the error is in the state already.
  if (!locked || !alive || !holdsOrder(orderId)) co_return false;

  // A fixed discount goes out as its amount, with its share of these lines.
  std::optional<double> percent = options.discountPercent;
  if (state().fixedDiscount) percent = fixedDiscountPercent(totals.discount, totals.subtotal);
  // Without a fixed discount the percentage is given as none, which is the same as leaving it out,
  // so the held one stays.
  setState(state().copyWith({.inFlight = true,
                             .discountPercent = state().fixedDiscount ? percent : std::nullopt,
                             .clearError = true}));
  ItemsPatch patch;
  patch.items = items;
  patch.employeeId = _employeeId();
  patch.authorizedByEmployeeId = std::move(options.authorizedBy);
  patch.cancellationReason = std::move(options.reason);
  patch.discountPercent = percent;
  patch.subtotal = totals.subtotal;
  patch.discount = totals.discount;
  patch.serviceCharge = totals.serviceCharge;
  patch.roomCharge = totals.roomCharge;
  patch.roomTimeMinutes = totals.roomTimeMinutes;
  patch.deliveryFee = totals.deliveryFee;
  patch.total = totals.total;
  // One key for the send and the resend: the server sees one change.
  const std::string key = core::newUuidV4();
  // The patch, key and id are captured by value and the repository by shared pointer, so the
  // function stays usable across the waits and in the retry. Only the version differs between two
  // sends.
  ItemsSend send = [repo, orderId, patch, key](int64_t version) {
    return repo->patchItems(orderId, version, patch, key);
  };
  // Read after the lock was awaited, so that the request carries the version held at the moment of
  // sending.
  const int64_t sentVersion = state().version;
  auto sending = send(sentVersion);
  Result<VersionedOrder> first = co_await sending;
  if (!alive) co_return first.isSuccess();
  auto retrying = _retryItemsAfterConflict(sentVersion, items, orderId, first, send);
  std::optional<Result<VersionedOrder>> second = co_await retrying;
  if (!alive) co_return second ? second->isSuccess() : first.isSuccess();
  // If there was a resend, its answer is the one that counts. Otherwise the first stands, and a
  // conflict in it is handled there.
  auto applying = _applyMutationResult(second ? std::move(*second) : std::move(first), orderId);
  co_return co_await applying;
}

// Gives none when nothing was sent again, which tells the caller to go on with the first answer.
// The arguments are taken by value because they must outlive the waits. Sent at version 7 with the
// server at 9, an allowed retry sends the same patch with 9.
QCoro::Task<std::optional<Result<VersionedOrder>>> CurrentOrderNotifier::_retryItemsAfterConflict(
    int64_t sentVersion, core::List<core::OrderItem> items, std::string orderId,
    Result<VersionedOrder> first, ItemsSend send) {
  using Retry = std::optional<Result<VersionedOrder>>;
  if (first.failureAs<VersionConflictFailure>() == nullptr) co_return Retry{};
  const auto repo = _repo();
  if (!repo) co_return Retry{};
  const auto alive = guard();
  auto fetching = repo->fetchOneWithVersion(orderId);
  const Result<VersionedOrder> server = co_await fetching;
  // A failed fetch is not reported: the caller still has the conflict itself to show.
  if (!server || !alive || !holdsOrder(orderId)) co_return Retry{};
  const VersionedOrder& copy = server.value();
  if (!mayRetryItemsPatch(sentVersion, copy.order, copy.version, items, state().lockHeld)) {
    co_return Retry{};
  }
  logger().info("items patch 412 order|" + orderId + " " + std::to_string(sentVersion) + "→" +
                std::to_string(copy.version) + ", qayta yuborilmoqda");
  auto resending = send(copy.version);
  Result<VersionedOrder> second = co_await resending;
  // Returned whatever it holds. A second conflict is not retried, so there is no loop between two
  // tills saving the same order.
  co_return Retry{std::move(second)};
}

// --- Applying an answer ---

QCoro::Task<bool> CurrentOrderNotifier::_applyMutationResult(Result<VersionedOrder> result,
                                                             std::string orderId,
                                                             bool preserveCartItems) {
  // Another bill was opened meanwhile: writing this answer would bring the
  // old one back over it.
  if (!holdsOrder(orderId)) co_return result.isSuccess();
  std::optional<core::List<core::OrderItem>> cart;
  // Copied before the answer replaces the order, since this is the only place the unsaved lines
  // are.
  if (preserveCartItems) cart = state().order->items;

  if (result) {
    VersionedOrder answer = std::move(result).value();
    // A finished order leaves the till instead of being shown again, and the change still counts
    // as done.
    if (core::isFinishedStatus(answer.order.status)) {
      auto clearing = clear();
      co_await clearing;
      co_return true;
    }
    core::Order next = std::move(answer.order);
    // Equal signatures mean the answer already matches the cart, so its own figures stand. Only a
    // differing cart is laid over it and calculated anew.
    if (cart && cartSignatureOf(*cart) != cartSignatureOf(next.items)) {
      next = _withCartItems(next, *cart);
    }
    // Must come before the move below, which empties the order it looks through.
    auto dispatched = keptDispatched(state().dispatchedItemIds, next);
    setState(state().copyWith({.order = std::move(next),
                               .version = answer.version,
                               .inFlight = false,
                               .dispatchedItemIds = std::move(dispatched),
                               .clearError = true}));
    co_return true;
  }

  const auto failure = result.sharedFailure();
  if (const auto* conflict = result.failureAs<VersionConflictFailure>()) {
    const auto alive = guard();
    // The refresh comes before the conflict mark, so that the cashier sees the mark over the
    // server's current order. The answer is false even after a good refresh, because the change
    // itself was not saved.
    auto refreshing = _refreshAfterConflict(preserveCartItems, conflict->currentVersion(), orderId);
    co_await refreshing;
    if (!alive || !holdsOrder(orderId)) co_return false;
    setState(
        state().copyWith({.conflictedRecently = true, .inFlight = false, .lastError = failure}));
    co_return false;
  }
  if (result.failureAs<LockedFailure>() != nullptr) {
    // A lock refusal takes the same path as a lock event, so the state learns of it in one way.
    applyLockEvent({.kind = EditLockEvent::Kind::locked, .failure = failure}, true);
    co_return false;
  }
  _emitError(failure);
  co_return false;
}

// The header fields come from the server's order, the lines and figures from the cart. It reads
// the held percentage but leaves storing the result to the caller.
core::Order CurrentOrderNotifier::_withCartItems(const core::Order& serverOrder,
                                                 const core::List<core::OrderItem>& cartItems) {
  const auto percent = state().discountPercent;
  // The server's discount stands when no percentage is held here.
  const std::optional<double> amount =
      percent ? std::nullopt : std::optional<double>(serverOrder.discount);
  const OrderTotals totals = _recalcTotals(cartItems, serverOrder.orderType,
                                           {.discountPercent = percent, .discountAmount = amount});
  core::Order order = withTotals(serverOrder, totals);
  order.items = cartItems;
  return order;
}

QCoro::Task<> CurrentOrderNotifier::_refreshAfterConflict(bool preserveCartItems,
                                                          std::optional<int64_t> currentVersion,
                                                          std::string orderId) {
  const auto repo = _repo();
  if (!repo || !holdsOrder(orderId)) co_return;
  // Taken before the fetch, as the order in the state may be replaced while it runs.
  const core::List<core::OrderItem> local = state().order->items;
  const auto alive = guard();
  auto fetching = repo->fetchOne(orderId);
  const Result<core::Order> fetched = co_await fetching;
  // On failure the order and version stay as they were; the caller still records the conflict.
  if (!fetched || !alive || !holdsOrder(orderId)) co_return;
  core::Order next = preserveCartItems ? _withCartItems(fetched.value(), local) : fetched.value();
  auto dispatched = keptDispatched(state().dispatchedItemIds, next);
  // The fetch brings no version. The one named in the conflict is used, or else one past the held:
  // with 12 held and none named, 13.
  const int64_t version = currentVersion ? *currentVersion : state().version + 1;
  setState(state().copyWith(
      {.order = std::move(next), .version = version, .dispatchedItemIds = std::move(dispatched)}));
}

}  // namespace cashier
