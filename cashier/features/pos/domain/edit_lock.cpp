/*
 * Steps the edit lock as a function without side effects: a state and an event give the next state
 * and a heartbeat command, and acting on both is left to the caller. editLockPhaseOf reads the
 * phase back from lockHeld and lockedByOther, the fields the steps write.
 */
#include "cashier/features/pos/domain/edit_lock.h"

#include <utility>

namespace cashier {

namespace {

// Stored in lockedByOther in place of a device, and compared again when the phase is read.
constexpr const char* kRemoteHolder = "remote";

}  // namespace

EditLockPhase editLockPhaseOf(const CurrentOrderState& state) {
  // Holding the lock outranks any holder still recorded in the state.
  if (state.lockHeld) return EditLockPhase::held;
  if (!state.lockedByOther) return EditLockPhase::notHeld;
  return *state.lockedByOther == kRemoteHolder ? EditLockPhase::takenRemotely
                                               : EditLockPhase::heldElsewhere;
}

EditLockStep stepEditLock(const CurrentOrderState& state, const EditLockEvent& event) {
  using Kind = EditLockEvent::Kind;
  switch (event.kind) {
    case Kind::granted:
      return {state.copyWith(
                  {.lockHeld = true, .lockExpiresAt = event.expiresAt, .clearLockedByOther = true}),
              HeartbeatCommand::start};
    case Kind::acquireFailed:
      return {state.copyWith({.lockHeld = false, .lastError = event.failure}),
              HeartbeatCommand::keep};
    case Kind::renewed:
      return {state.copyWith({.lockExpiresAt = event.expiresAt}), HeartbeatCommand::keep};
    // A failed heartbeat alone does not give up the lock; the state stays as it was and the
    // heartbeat goes on.
    case Kind::heartbeatFailed:
    case Kind::releaseRefused:
      return {state, HeartbeatCommand::keep};
    case Kind::locked:
    case Kind::heartbeatLocked: {
      // The cast gives null for a missing failure or one of another type; the lock then still
      // counts as lost, but the recorded holder is unchanged.
      const auto* locked = dynamic_cast<const LockedFailure*>(event.failure.get());
      CurrentOrderChanges changes{.lockHeld = false};
      // A loss noticed by the heartbeat changes the lock fields without setting a new error.
      if (event.kind == Kind::locked) changes.lastError = event.failure;
      if (locked != nullptr) {
        changes.lockedByOther = locked->heldBy();
        changes.lockedByEmployeeName = locked->heldByEmployeeName();
        changes.lockExpiresAt = locked->expiresAt();
      }
      return {state.copyWith(std::move(changes)), HeartbeatCommand::stop};
    }
    case Kind::released:
      return {state.copyWith({.lockHeld = false}), HeartbeatCommand::stop};
    case Kind::takenRemotely:
      return {state.copyWith({.lockHeld = false,
                              .lockedByOther = std::string(kRemoteHolder),
                              .lockedByEmployeeName = event.holderName}),
              HeartbeatCommand::stop};
  }
  return {state, HeartbeatCommand::keep};
}

}  // namespace cashier
