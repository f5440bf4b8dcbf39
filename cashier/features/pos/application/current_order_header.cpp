// The order's note, waiter, customer and table. The server's answer carries
// only the saved lines, so the lines the cashier added meanwhile are kept
// over it.

#include <algorithm>
#include <string>
#include <utility>

#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "core/utils/uuid.h"

namespace cashier {

// Only the call into _serialize happens here; the text is kept in the task, so the caller's string
// need not outlive it. The helpers that do the work do not queue themselves, so a task can call
// them directly.
QCoro::Task<bool> CurrentOrderNotifier::setOrderNote(std::string note) {
  return _serialize([this, note = std::move(note)] {
    return patchHeaderKeepingCart([this, note](OrdersRepository& repo, std::string orderId,
                                               int64_t version, std::string key) {
      return repo.patchNotes(std::move(orderId), version, note, _employeeId(), std::move(key));
    });
  });
}

// Two people are sent: the new waiter and the employee making the change, who is looked up when
// the request goes out.
QCoro::Task<bool> CurrentOrderNotifier::changeWaiter(std::string waiterId) {
  return _serialize([this, waiterId = std::move(waiterId)] {
    return patchHeaderKeepingCart([this, waiterId](OrdersRepository& repo, std::string orderId,
                                                   int64_t version, std::string key) {
      return repo.patchWaiter(std::move(orderId), version, waiterId, _employeeId(), std::move(key));
    });
  });
}

// No customer means taking the present one off the order.
QCoro::Task<bool> CurrentOrderNotifier::changeCustomer(std::optional<core::Customer> customer) {
  return _serialize(
      [this, customer = std::move(customer)] { return changeCustomerInternal(customer); });
}

QCoro::Task<bool> CurrentOrderNotifier::changeTable(std::string tableId, bool hasUnsavedChanges) {
  return _serialize([this, tableId = std::move(tableId), hasUnsavedChanges] {
    return changeTableInternal(tableId, hasUnsavedChanges);
  });
}

// The version comes from the caller because the order being renamed need not be the one that is
// open.
QCoro::Task<bool> CurrentOrderNotifier::renameOrder(std::string orderId,
                                                    std::optional<std::string> label,
                                                    int64_t version) {
  return _serialize([this, orderId = std::move(orderId), label = std::move(label), version] {
    return renameOrderInternal(orderId, label, version);
  });
}

QCoro::Task<bool> CurrentOrderNotifier::renameOrderInternal(std::string orderId,
                                                            std::optional<std::string> label,
                                                            int64_t version) {
  const auto repo = _repo();
  if (!repo) co_return false;
  // Without the answer in the state, the current order would keep a stale
  // version and its next save would meet a false conflict.
  const bool current = holdsOrder(orderId);
  // Marked busy only for the open order, since only then does an answer reach the state below.
  if (current) setState(state().copyWith({.inFlight = true, .clearError = true}));
  const auto alive = guard();
  auto sending = repo->updateLabel(orderId, version, std::move(label), _employeeId());
  Result<VersionedOrder> result = co_await std::move(sending);
  // For another order the outcome is just reported: neither its answer nor its failure belongs in
  // this state.
  if (!alive || !current) co_return result.isSuccess();
  auto applying = _applyMutationResult(std::move(result), orderId, true);
  co_return co_await std::move(applying);
}

// A null return means nothing may be sent. Any other return also promises that the state holds an
// order, and callers read it without checking again. The busy mark is set after the checks, so a
// refusal does not leave it on.
std::shared_ptr<OrdersRepository> CurrentOrderNotifier::startHeaderChange() {
  auto repo = _repo();
  if (!repo || !state().order) return nullptr;
  if (_rejectIfAggregator() || _rejectIfFrozen() || _rejectIfNotMine()) return nullptr;
  setState(state().copyWith({.inFlight = true, .clearError = true}));
  return repo;
}

QCoro::Task<bool> CurrentOrderNotifier::patchHeaderKeepingCart(HeaderSend send) {
  const auto repo = startHeaderChange();
  if (!repo) co_return false;
  const std::string orderId = state().order->id;
  const auto alive = guard();
  // The local shared pointer keeps the repository alive while the send, which got only a
  // reference, is waiting.
  auto sending = send(*repo, orderId, state().version, core::newUuidV4());
  Result<VersionedOrder> result = co_await sending;
  if (!alive) co_return result.isSuccess();
  // Keeps the cart over the answer: with three lines on the till and two saved, the three stay and
  // the figures are worked out for them.
  auto applying = _applyMutationResult(std::move(result), orderId, true);
  co_return co_await applying;
}

QCoro::Task<bool> CurrentOrderNotifier::changeCustomerInternal(
    std::optional<core::Customer> customer) {
  const auto repo = startHeaderChange();
  if (!repo) co_return false;
  // A full copy, because the answer is applied without keeping the cart and the lines may have to
  // be put back from here.
  const core::Order local = *state().order;
  CustomerPatch patch;
  // Without a customer the four fields stay unset in the patch.
  if (customer) {
    patch.customerId = customer->id;
    patch.customerName = customer->name;
    patch.customerPhone = customer->phone;
    patch.customerAddress = customer->address;
  }
  patch.employeeId = _employeeId();
  const auto alive = guard();
  auto sending =
      repo->patchCustomer(local.id, state().version, std::move(patch), core::newUuidV4());
  Result<VersionedOrder> result = co_await sending;
  if (!alive) co_return result.isSuccess();
  auto applying = _applyMutationResult(std::move(result), local.id);
  const bool accepted = co_await applying;
  // An accepted change may have ended or replaced the open order, in which case there is nothing
  // left to complete.
  if (!accepted || !holdsOrder(local.id)) co_return accepted;

  core::Order next = *state().order;
  // Fewer lines in the answer mean that some were never saved: four here against three there
  // brings back the four, together with the figures that belong to them.
  if (next.items.size() < local.items.size()) {
    next.items = local.items;
    next.subtotal = local.subtotal;
    next.discount = local.discount;
    next.total = local.total;
    next.serviceCharge = local.serviceCharge;
    next.roomCharge = local.roomCharge;
  }
  // Written from the chosen customer, not from the answer; with none chosen, all three are
  // emptied.
  next.customerName = customer ? std::optional<std::string>(customer->name) : std::nullopt;
  next.customerPhone = customer ? customer->phone : std::nullopt;
  next.customerAddress = customer ? customer->address : std::nullopt;
  setState(state().copyWith({.order = std::move(next)}));
  co_return true;
}

QCoro::Task<bool> CurrentOrderNotifier::changeTableInternal(std::string tableId,
                                                            bool hasUnsavedChanges) {
  const auto repo = startHeaderChange();
  if (!repo) co_return false;
  const core::Order local = *state().order;
  TablePatch patch;
  patch.tableId = tableId;
  patch.employeeId = _employeeId();
  // With unsaved lines the stored figures are not the cart's: the server
  // works the charges out itself.
  if (!hasUnsavedChanges) {
    // The state still names the old table, so the new one is passed as an override and the charges
    // are those of the place the order moves to. It is priced as dine-in whatever its type was.
    const OrderTotals atTable =
        _recalcTotals(local.items, core::OrderType::dineIn,
                      {.discountPercent = state().discountPercent, .tableIdOverride = tableId});
    patch.serviceCharge = atTable.serviceCharge;
    patch.roomCharge = atTable.roomCharge;
    // For example, 100 less a discount of 10 plus 9 service and 20 room gives 119. A discount
    // larger than the rest gives 0, not a negative total.
    patch.total =
        std::max(0.0, local.subtotal - local.discount + atTable.serviceCharge + atTable.roomCharge);
  }
  const auto alive = guard();
  auto sending = repo->patchTable(local.id, state().version, std::move(patch), core::newUuidV4());
  Result<VersionedOrder> result = co_await sending;
  if (!alive) co_return result.isSuccess();
  auto applying = _applyMutationResult(std::move(result), local.id);
  const bool accepted = co_await applying;
  if (!accepted || !holdsOrder(local.id)) co_return accepted;

  // Must be decided before the lines are put back, since afterwards the counts no longer differ.
  const bool putBack = state().order->items.size() < local.items.size();
  if (putBack) {
    core::Order next = *state().order;
    next.items = local.items;
    setState(state().copyWith({.order = std::move(next)}));
  }
  if (putBack || state().order->orderType != local.orderType) {
    // The discount has to match the lines: the till's own when its lines came back, the answer's
    // when the server's lines stand.
    const double discount = putBack ? local.discount : state().order->discount;
    // The result is not looked at, because the server has already accepted the new table and the
    // change counts as done.
    _applyLocalItems(state().order->items, discount);
  }
  co_return true;
}

}  // namespace cashier
