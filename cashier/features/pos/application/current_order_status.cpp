// Where the current order moves through its life on the server: fired,
// confirmed, frozen for payment, completed or cancelled, an unused draft
// abandoned, and what was paid for it read back.

#include <numeric>
#include <string>
#include <utility>

#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/domain/precheck_freeze_retry.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"
#include "core/utils/order_policies.h"
#include "core/utils/uuid.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get(CurrentOrderNotifier::kLoggerName);
}

}  // namespace

// --- Firing ---

QCoro::Task<bool> CurrentOrderNotifier::fireItems() {
  return _serialize([this] { return fireItemsInternal(); });
}

// Checks come before `inFlight` is raised, so a refused call leaves no flag behind that would need
// lowering.
QCoro::Task<bool> CurrentOrderNotifier::fireItemsInternal() {
  const auto repo = _repo();
  if (!repo || !state().order) co_return false;
  if (_rejectIfNotMine() || _rejectIfAggregator() || _rejectIfFrozen()) co_return false;
  setState(state().copyWith({.inFlight = true, .clearError = true}));
  // Copied before the wait, because by the time the answer arrives the state may hold another
  // order; the result is applied under this id.
  const std::string orderId = state().order->id;
  const auto alive = guard();
  auto firing = repo->fireItems(orderId, _employeeId(), core::newUuidV4());
  Result<VersionedOrder> result = co_await firing;
  // Once the notifier is gone its state must not be touched, but the caller still learns whether
  // the server accepted the firing.
  if (!alive) co_return result.isSuccess();
  auto applying = _applyMutationResult(std::move(result), orderId);
  co_return co_await applying;
}

// --- The status ---

QCoro::Task<bool> CurrentOrderNotifier::changeStatus(core::OrderStatus status) {
  return _serialize([this, status]() -> QCoro::Task<bool> {
    auto changing = changeStatusInternal(status);
    const StatusChange change = co_await changing;
    co_return change.done;
  });
}

QCoro::Task<bool> CurrentOrderNotifier::cancel() {
  return changeStatus(core::OrderStatus::cancelled);
}

// Reports success and version conflict separately, so that `freezeInternal` and `completeInternal`
// can try again after a conflict and give up on other failures. They call this method and not
// `changeStatus` because they already run inside `_serialize`.
QCoro::Task<CurrentOrderNotifier::StatusChange> CurrentOrderNotifier::changeStatusInternal(
    core::OrderStatus status) {
  const auto repo = _repo();
  if (!repo || !state().order) co_return StatusChange{};
  // The setting lifts the ownership check for completing only. Freezing or cancelling someone
  // else's order still goes through `_rejectIfNotMine`, even with the setting on.
  const bool forced =
      status == core::OrderStatus::completed && ref().read(forceCloseOrdersProvider);
  if (!forced && _rejectIfNotMine()) co_return StatusChange{};
  setState(state().copyWith({.inFlight = true, .clearError = true}));
  const std::string orderId = state().order->id;
  const auto alive = guard();
  // The version is read at the moment of sending, so a second attempt sends the one the state
  // holds by then, not the one the first attempt used.
  auto sending = repo->patchStatus(orderId, state().version, status, _employeeId(),
                                   _cashierSessionId(), core::newUuidV4());
  Result<VersionedOrder> result = co_await sending;
  // Must be read before `result` is moved into `_applyMutationResult` below.
  const bool conflicted = result.failureAs<VersionConflictFailure>() != nullptr;
  if (!alive) co_return StatusChange{result.isSuccess(), conflicted};
  auto applying = _applyMutationResult(std::move(result), orderId);
  bool done = co_await applying;
  // Applying the result is a second wait, so the notifier may have gone in the meantime and has to
  // be checked again before `state()` is read.
  if (!alive) co_return StatusChange{done, conflicted};
  // The server had it already (from the outbox or another till): no failure.
  if (!done && conflicted && holdsOrder(orderId) && state().order->status == status) {
    // Example: cancelling meets a conflict, and the order held afterwards is already cancelled.
    // The conflict and error marks are removed and the call returns done = true with conflicted =
    // true, which is why callers look at `done` first.
    setState(
        state().copyWith({.conflictedRecently = false, .inFlight = false, .clearError = true}));
    done = true;
  }
  // Only the order it was asked for: another bill may be open by now.
  if (done && core::isFinishedStatus(status) && holdsOrder(orderId)) {
    auto clearing = clear();
    co_await clearing;
  }
  co_return StatusChange{done, conflicted};
}

QCoro::Task<bool> CurrentOrderNotifier::freezeForPayment(double expectedTotal) {
  return _serialize([this, expectedTotal] { return freezeInternal(expectedTotal); });
}

// Makes at most two attempts. The second needs a version conflict on the first, the same order
// still open, and the consent of `mayRetryPrecheckFreeze`, which is given the total the caller
// expected.
QCoro::Task<bool> CurrentOrderNotifier::freezeInternal(double expectedTotal) {
  if (!state().order) co_return false;
  const std::string orderId = state().order->id;
  // Taken before the first attempt, since handling a conflict may change `state().version`; the
  // retry decision compares the two.
  const int64_t remembered = state().version;
  const auto alive = guard();
  auto freezing = changeStatusInternal(core::OrderStatus::paymentWaiting);
  const StatusChange first = co_await freezing;
  if (first.done) co_return true;
  // `alive` is tested before `holdsOrder`, which needs a living notifier.
  if (!first.conflicted || !alive || !holdsOrder(orderId)) co_return false;
  if (!mayRetryPrecheckFreeze(remembered, *state().order, state().version, expectedTotal)) {
    co_return false;
  }
  auto again = changeStatusInternal(core::OrderStatus::paymentWaiting);
  const StatusChange second = co_await again;
  co_return second.done;
}

QCoro::Task<PaymentCloseOutcome> CurrentOrderNotifier::completeAfterPayment(double paidTotal) {
  return _serialize([this, paidTotal] { return completeInternal(paidTotal); });
}

// Like freezing, this tries twice at most, but here the retry depends on the money: the order as
// held after the conflict must be covered by `paidTotal`. The first attempt is sent without that
// comparison.
QCoro::Task<PaymentCloseOutcome> CurrentOrderNotifier::completeInternal(double paidTotal) {
  if (!state().order) co_return PaymentCloseOutcome::failed;
  const std::string orderId = state().order->id;
  const auto alive = guard();
  auto completing = changeStatusInternal(core::OrderStatus::completed);
  const StatusChange first = co_await completing;
  if (first.done) co_return PaymentCloseOutcome::closed;
  if (!first.conflicted || !alive || !holdsOrder(orderId)) co_return PaymentCloseOutcome::failed;
  // The 0.01 absorbs rounding in the doubles. With 100.00 paid, a total of 100.005 is still
  // closed, while 100.02 asks for more payment. A total below the paid sum goes on to the retry.
  if (state().order->total > paidTotal + 0.01) co_return PaymentCloseOutcome::needsMorePayment;
  auto again = changeStatusInternal(core::OrderStatus::completed);
  const StatusChange second = co_await again;
  co_return second.done ? PaymentCloseOutcome::closed : PaymentCloseOutcome::failed;
}

// --- An unused draft ---

QCoro::Task<UnsentDraftOutcome> CurrentOrderNotifier::abandonUnsentDraft() {
  // This reference is used only up to the first wait; what is needed later is copied into
  // `orderId`.
  const CurrentOrderState& s = state();
  if (!s.order || s.order->status != core::OrderStatus::draft || !s.dispatchedItemIds.empty()) {
    co_return UnsentDraftOutcome::notApplicable;
  }
  const std::string orderId = s.order->id;
  const auto alive = guard();
  auto fetching = fetchServerCopy(orderId);
  const std::optional<core::Order> copy = co_await fetching;
  // The local state alone does not justify cancelling: without a server copy nothing is sent, and
  // the outcome stays distinct from a draft known to hold work.
  if (!copy) co_return UnsentDraftOutcome::unknown;
  // Judged from the local copy alone, so it needs no living notifier and may come before the
  // `alive` check.
  if (!core::isAbandonableEmptyDraft(*copy)) co_return UnsentDraftOutcome::hasSavedWork;
  // Another bill opened meanwhile is not the one to cancel.
  if (!alive || !holdsOrder(orderId)) co_return UnsentDraftOutcome::notApplicable;
  // The fetch above ran outside `_serialize`; the cancellation enters it through `changeStatus`,
  // like any other status change.
  auto cancelling = cancel();
  const bool cancelled = co_await cancelling;
  co_return cancelled ? UnsentDraftOutcome::abandoned : UnsentDraftOutcome::abandonFailed;
}

// Folds the outcomes into one answer: an unknown, inapplicable or failed attempt gives false just
// as saved work does. `abandonDraftOnShutdown` releases the table only on true.
QCoro::Task<bool> CurrentOrderNotifier::abandonIfUnsent() {
  auto abandoning = abandonUnsentDraft();
  const UnsentDraftOutcome outcome = co_await abandoning;
  co_return outcome == UnsentDraftOutcome::abandoned;
}

// The id is taken by value, so the coroutine owns it across the wait. Nothing of the notifier is
// used after the wait, which leaves the `alive` check to the caller.
QCoro::Task<std::optional<core::Order>> CurrentOrderNotifier::fetchServerCopy(std::string orderId) {
  const auto repo = _repo();
  if (!repo) co_return std::nullopt;
  auto fetching = repo->fetchOne(orderId);
  Result<core::Order> fetched = co_await fetching;
  if (!fetched) {
    logger().warning("fetchServerCopy failed for " + orderId + ": " + fetched.failure().message());
    co_return std::nullopt;
  }
  co_return std::move(fetched).value();
}

// --- What was paid ---

QCoro::Task<> CurrentOrderNotifier::refreshPaidTotal() {
  if (!state().order) co_return;
  const auto payments = ref().read(paymentRepositoryProvider);
  if (!payments) co_return;
  const std::string orderId = state().order->id;
  const auto alive = guard();
  auto listing = payments->listByOrder(orderId);
  const Result<std::vector<core::Payment>> listed = co_await listing;
  // A failed read leaves the previous `paidTotal` standing instead of showing zero.
  if (!listed) {
    logger().warning("paidTotal o'qilmadi order|" + orderId + ": " + listed.failure().message());
    co_return;
  }
  if (!alive || !holdsOrder(orderId)) co_return;
  const auto& taken = listed.value();
  // The sum is rebuilt from the full list, so repeated calls do not add up, and an empty list
  // gives 0. The start value must be 0.0: an int 0 would cut the fraction after each payment,
  // turning 10.5 + 10.5 into 20.
  const double paid =
      std::accumulate(taken.begin(), taken.end(), 0.0,
                      [](double sum, const core::Payment& p) { return sum + p.amount; });
  setState(state().copyWith({.paidTotal = paid}));
}

}  // namespace cashier
