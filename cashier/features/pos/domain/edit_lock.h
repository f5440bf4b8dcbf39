#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cashier/core/errors/failure.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "core/utils/date_time.h"

namespace cashier {

/// Where this till stands with the current order's edit lock, read from the
/// lock fields of the state.
enum class EditLockPhase {
  notHeld,        // nobody known to hold it
  held,           // this till holds it; the heartbeat keeps it alive
  heldElsewhere,  // a 423 named the holder's device
  takenRemotely,  // the server announced that another terminal took it
};

/// What happens to the lock: the answers of its own requests, a 423 on a
/// write, and the server's announcement of a take-over.
struct EditLockEvent {
  enum class Kind {
    granted,          // acquire answered with a lock
    acquireFailed,    // acquire failed otherwise than with a 423
    renewed,          // heartbeat answered with a lock
    heartbeatFailed,  // heartbeat failed otherwise than with a 423
    locked,           // a 423 on an acquire or a write
    heartbeatLocked,  // a 423 on a heartbeat
    released,         // release answered 200 or 204
    releaseRefused,   // release failed
    takenRemotely,    // "order.lockTaken" for this till's lock
  };
  Kind kind;
  /// The lock's expiry from a granted or renewed lock.
  std::optional<core::DateTime> expiresAt = std::nullopt;
  /// The failure of an acquire or of a 423.
  std::shared_ptr<const Failure> failure = nullptr;
  /// The new holder's name of a take-over, when the server gave one.
  std::optional<std::string> holderName = std::nullopt;
};

/// What the heartbeat does after an event.
enum class HeartbeatCommand { keep, start, stop };

struct EditLockStep {
  CurrentOrderState state;
  HeartbeatCommand heartbeat = HeartbeatCommand::keep;
};

[[nodiscard]] EditLockPhase editLockPhaseOf(const CurrentOrderState& state);

/// The one place where lock events change the state. A value a 423 leaves
/// out keeps the one the state had; a take-over without a name keeps the
/// previous name. Only the failures of an acquire or a write set `lastError`.
[[nodiscard]] EditLockStep stepEditLock(const CurrentOrderState& state, const EditLockEvent& event);

}  // namespace cashier
