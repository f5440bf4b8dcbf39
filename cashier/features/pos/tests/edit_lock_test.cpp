/*
 * Checks the edit lock of an order as a state machine, one table row for each transition. A row
 * starts from the state that in() builds for a phase, passes one event to stepEditLock and
 * compares the new state and the command for the heartbeat. The phase is not stored but derived
 * from the lock fields by editLockPhaseOf, so the rows pin those fields as well as the phase.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/edit_lock.h"

namespace cashier {
namespace {

using Kind = EditLockEvent::Kind;

// The three times differ so that an expected expiry shows where it came from: the own lock,
// another holder's lock or a renewal.
const core::DateTime kMine = core::DateTime::utc(2025, 3, 5, 9, 2, 0);
const core::DateTime kTheirs = core::DateTime::utc(2025, 3, 5, 9, 5, 0);
const core::DateTime kRenewed = core::DateTime::utc(2025, 3, 5, 9, 3, 0);

// Builds the smallest state that reads as the given phase. The order is set so that the test can
// see it come through a step unchanged.
CurrentOrderState in(EditLockPhase phase) {
  CurrentOrderState s;
  s.order = core::Order{};
  switch (phase) {
    case EditLockPhase::notHeld:
      break;
    case EditLockPhase::held:
      s.lockHeld = true;
      s.lockExpiresAt = kMine;
      break;
    case EditLockPhase::heldElsewhere:
      s.lockedByOther = "till-2";
      s.lockedByEmployeeName = "Bobur";
      s.lockExpiresAt = kTheirs;
      break;
    case EditLockPhase::takenRemotely:
      // The holder "remote" is what sets this phase apart from heldElsewhere. The missing expiry
      // does not, since the take-over rows of the table end in this phase with an expiry still
      // present.
      s.lockedByOther = "remote";
      s.lockedByEmployeeName = "Bobur";
      break;
  }
  return s;
}

// An argument of nullopt stands for a value that the refusal left out, in which case the step is
// expected to keep what the state already had.
std::shared_ptr<const Failure> locked(std::optional<std::string> device,
                                      std::optional<std::string> name,
                                      std::optional<core::DateTime> expires) {
  return std::make_shared<const LockedFailure>("locked", std::move(device), std::move(name),
                                               expires);
}

struct Transition {
  const char* name;
  EditLockPhase from;
  EditLockEvent event;
  EditLockPhase to;
  // A grant starts the heartbeat from whichever phase it comes, and losing or releasing the lock
  // stops it. Failures that leave the holder as it was answer keep, so a running heartbeat goes on
  // through a network gap.
  HeartbeatCommand heartbeat;
  std::optional<std::string> holder;
  std::optional<std::string> holderName;
  // The expiry outlives the lock: after a release and after a remote take-over the old time, 9:02,
  // is still there. An expiry alone therefore does not mean that the lock is held.
  std::optional<core::DateTime> expiresAt;
  // Errors are recorded for acquiring and writing but not for the heartbeat. The same refusal from
  // till-3 sets the error as locked and leaves it empty as heartbeatLocked, with all other results
  // equal.
  bool setsError;
};

TEST(EditLock, TransitionsOfEveryPhase) {
  const auto network = std::make_shared<const NetworkFailure>("offline");
  const auto someone = locked("till-3", "Dilnoza", kTheirs);
  const auto nameless = locked("till-3", std::nullopt, std::nullopt);
  // An event lists its kind, expiry, failure and name in that order, which is why {} fills the
  // expiry of failures. In the row with the nameless refusal the device changes from till-2 to
  // till-3, while Bobur and 9:05 are kept from the state before.
  const std::vector<Transition> table = {
      {"acquired",
       EditLockPhase::notHeld,
       {Kind::granted, kMine},
       EditLockPhase::held,
       HeartbeatCommand::start,
       std::nullopt,
       std::nullopt,
       kMine,
       false},
      {"forced over another holder",
       EditLockPhase::heldElsewhere,
       {Kind::granted, kMine},
       EditLockPhase::held,
       HeartbeatCommand::start,
       std::nullopt,
       std::nullopt,
       kMine,
       false},
      {"taken back after a take-over",
       EditLockPhase::takenRemotely,
       {Kind::granted, kMine},
       EditLockPhase::held,
       HeartbeatCommand::start,
       std::nullopt,
       std::nullopt,
       kMine,
       false},
      {"a 423 on acquire",
       EditLockPhase::notHeld,
       {Kind::locked, {}, someone},
       EditLockPhase::heldElsewhere,
       HeartbeatCommand::stop,
       "till-3",
       "Dilnoza",
       kTheirs,
       true},
      {"a 423 leaving values out keeps the previous ones",
       EditLockPhase::heldElsewhere,
       {Kind::locked, {}, nameless},
       EditLockPhase::heldElsewhere,
       HeartbeatCommand::stop,
       "till-3",
       "Bobur",
       kTheirs,
       true},
      {"a 423 on a write",
       EditLockPhase::held,
       {Kind::locked, {}, someone},
       EditLockPhase::heldElsewhere,
       HeartbeatCommand::stop,
       "till-3",
       "Dilnoza",
       kTheirs,
       true},
      {"acquire without network",
       EditLockPhase::notHeld,
       {Kind::acquireFailed, {}, network},
       EditLockPhase::notHeld,
       HeartbeatCommand::keep,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       true},
      {"renewed",
       EditLockPhase::held,
       {Kind::renewed, kRenewed},
       EditLockPhase::held,
       HeartbeatCommand::keep,
       std::nullopt,
       std::nullopt,
       kRenewed,
       false},
      {"a 423 on a heartbeat",
       EditLockPhase::held,
       {Kind::heartbeatLocked, {}, someone},
       EditLockPhase::heldElsewhere,
       HeartbeatCommand::stop,
       "till-3",
       "Dilnoza",
       kTheirs,
       false},
      {"a heartbeat without network keeps the lock",
       EditLockPhase::held,
       {Kind::heartbeatFailed, {}, network},
       EditLockPhase::held,
       HeartbeatCommand::keep,
       std::nullopt,
       std::nullopt,
       kMine,
       false},
      {"released",
       EditLockPhase::held,
       {Kind::released},
       EditLockPhase::notHeld,
       HeartbeatCommand::stop,
       std::nullopt,
       std::nullopt,
       kMine,
       false},
      {"a refused release keeps it all",
       EditLockPhase::held,
       {Kind::releaseRefused, {}, network},
       EditLockPhase::held,
       HeartbeatCommand::keep,
       std::nullopt,
       std::nullopt,
       kMine,
       false},
      {"taken remotely",
       EditLockPhase::held,
       {Kind::takenRemotely, {}, nullptr, std::string("Dilnoza")},
       EditLockPhase::takenRemotely,
       HeartbeatCommand::stop,
       "remote",
       "Dilnoza",
       kMine,
       false},
      {"taken remotely without a name keeps the last one",
       EditLockPhase::heldElsewhere,
       {Kind::takenRemotely},
       EditLockPhase::takenRemotely,
       HeartbeatCommand::stop,
       "remote",
       "Bobur",
       kTheirs,
       false},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    const CurrentOrderState before = in(t.from);
    // Confirms that in() really built the phase the row starts from. A mismatch ends the whole
    // test, so the rows after it are not run.
    ASSERT_EQ(editLockPhaseOf(before), t.from);
    const EditLockStep step = stepEditLock(before, t.event);
    EXPECT_EQ(editLockPhaseOf(step.state), t.to);
    EXPECT_EQ(step.heartbeat, t.heartbeat);
    EXPECT_EQ(step.state.lockedByOther, t.holder);
    EXPECT_EQ(step.state.lockedByEmployeeName, t.holderName);
    EXPECT_EQ(step.state.lockExpiresAt, t.expiresAt);
    // Shared pointers compare by address, so the state must carry the very failure object of the
    // event, not an equal copy.
    EXPECT_EQ(step.state.lastError, t.setsError ? t.event.failure : nullptr);
    EXPECT_EQ(step.state.order, before.order) << "only the lock fields change";
    EXPECT_EQ(step.state.inFlight, before.inFlight);
  }
}

}  // namespace
}  // namespace cashier
