// The edit lock of the current order: taken on demand, kept alive by the
// heartbeat, given back when the till lets the order go.

#include <string>
#include <utility>

#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get(CurrentOrderNotifier::kLoggerName);
}

}  // namespace

// Computes the next state from the current one and the event, stores it, and only then starts or
// stops the timer, so the heartbeat always follows a state that is already in place.
void CurrentOrderNotifier::applyLockEvent(const EditLockEvent& event, bool endRequest) {
  EditLockStep step = stepEditLock(state(), event);
  // Folded into the same state before it is stored, so listeners see one change rather than a lock
  // change followed by a request change.
  if (endRequest) step.state.inFlight = false;
  setState(std::move(step.state));
  switch (step.heartbeat) {
    case HeartbeatCommand::start:
      _scheduleHeartbeat();
      break;
    case HeartbeatCommand::stop:
      _cancelHeartbeat();
      break;
    case HeartbeatCommand::keep:
      break;
  }
}

// Waits for _acquireLock, which returns nothing, and reads the outcome back from the state.
// Without an order it answers false; with the lock already held it answers true and force is not
// looked at.
QCoro::Task<bool> CurrentOrderNotifier::ensurePaymentLock(bool force) {
  if (!state().order) co_return false;
  if (state().lockHeld) co_return true;
  const std::string orderId = state().order->id;
  const auto alive = guard();
  auto acquiring = _acquireLock(force);
  co_await acquiring;
  // The id is compared as well because lockHeld may by now describe another order: asked for A,
  // with B opened and locked during the wait, the answer is false.
  co_return alive&& holdsOrder(orderId) && state().lockHeld;
}

QCoro::Task<> CurrentOrderNotifier::_acquireLock(bool force) {
  const auto repo = _repo();
  if (!repo || !state().order) co_return;
  // Copied, since the state can be replaced during the wait and the answer must be matched to the
  // order it was asked for.
  const std::string orderId = state().order->id;
  const auto alive = guard();
  auto acquiring = repo->acquireLock(orderId, _employeeId(), force);
  const Result<OrderLockInfo> result = co_await acquiring;
  if (!alive) co_return;
  if (!holdsOrder(orderId)) {
    // Granted for a bill the cashier has left: nobody here keeps it alive.
    if (!result) co_return;
    // The release goes straight to the repository with no lock event, because the state now
    // belongs to a different order or to none.
    auto releasing = repo->releaseLock(orderId);
    const Result<Unit> released = co_await releasing;
    if (!released) logger().warning("lock release failed: " + released.failure().message());
    co_return;
  }
  if (result) {
    applyLockEvent({.kind = EditLockEvent::Kind::granted, .expiresAt = result.value().expiresAt});
  } else if (result.failureAs<LockedFailure>() != nullptr) {
    applyLockEvent({.kind = EditLockEvent::Kind::locked, .failure = result.sharedFailure()});
  } else {
    // Only failures other than a LockedFailure are logged; a lock held elsewhere reaches the state
    // as its own event.
    logger().warning("lock acquire failed: " + result.failure().message());
    applyLockEvent({.kind = EditLockEvent::Kind::acquireFailed, .failure = result.sharedFailure()});
  }
}

void CurrentOrderNotifier::_scheduleHeartbeat() {
  // Dropping the earlier timer first keeps at most one running, even when a start command comes
  // while one is active.
  _cancelHeartbeat();
  m_heartbeat = ref().read(timerFactoryProvider)->periodic(kHeartbeatInterval, [this] {
    spawn(heartbeatTick());
  });
}

void CurrentOrderNotifier::_cancelHeartbeat() {
  if (!m_heartbeat) return;
  m_heartbeat->cancel();
  m_heartbeat.reset();
}

QCoro::Task<> CurrentOrderNotifier::heartbeatTick() {
  const auto alive = guard();
  if (!alive) co_return;
  const auto repo = _repo();
  // With nothing left to keep alive, the tick ends its own timer instead of asking the server
  // again at each interval.
  if (!repo || !state().order || !state().lockHeld) {
    _cancelHeartbeat();
    co_return;
  }
  const std::string orderId = state().order->id;
  auto beating = repo->heartbeatLock(orderId);
  const Result<OrderLockInfo> result = co_await beating;
  // A late answer for order A must not write its expiry time into the state of order B.
  if (!alive || !holdsOrder(orderId)) co_return;
  if (result) {
    applyLockEvent({.kind = EditLockEvent::Kind::renewed, .expiresAt = result.value().expiresAt});
    co_return;
  }
  logger().warning("heartbeat failed: " + result.failure().message());
  // Without network the lock may still be ours: the next tick tries again.
  if (result.failureAs<LockedFailure>() != nullptr) {
    applyLockEvent(
        {.kind = EditLockEvent::Kind::heartbeatLocked, .failure = result.sharedFailure()});
  }
}

QCoro::Task<bool> CurrentOrderNotifier::releaseHeldLock() {
  const auto repo = _repo();
  // Nothing to give back counts as success, so callers need not check for a lock first.
  if (!repo || !state().order || !state().lockHeld) co_return true;
  const std::string orderId = state().order->id;
  const auto alive = guard();
  auto releasing = repo->releaseLock(orderId);
  const Result<Unit> result = co_await releasing;
  // No event is applied here: the state still says the lock is held and the heartbeat goes on, so
  // the release can be tried again.
  if (!result) {
    logger().warning("lock release failed: " + result.failure().message());
    co_return false;
  }
  if (alive && holdsOrder(orderId)) applyLockEvent({.kind = EditLockEvent::Kind::released});
  co_return true;
}

// No order id is compared, so the event lands on whichever order is current; the caller has to
// match it to the order beforehand.
void CurrentOrderNotifier::onLockTakenRemotely(std::optional<std::string> holderName) {
  applyLockEvent({.kind = EditLockEvent::Kind::takenRemotely, .holderName = std::move(holderName)});
}

}  // namespace cashier
