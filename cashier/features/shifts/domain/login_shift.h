#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/errors/failure.h"
#include "cashier/core/errors/result.h"
#include "core/models/shift.h"

namespace cashier {

/// Whether the till has a usable shift.
enum class ShiftGate { resolving, none, closed, open };

enum class LoginShiftAction {
  enterPos,
  waiterWait,
  handover,
  branchShiftOpen,
  error,
  openShiftModal
};

/// What a sign-in leads to, with the shift it is about (enter, hand over, the
/// branch's shift) or the failure of the look-up.
struct LoginShiftOutcome {
  LoginShiftAction action = LoginShiftAction::openShiftModal;
  std::optional<core::Shift> shift{};
  std::shared_ptr<const Failure> failure{};
};

/// The active sessions of the branch.
using ActiveSessionsLoader = std::function<QCoro::Task<Result<std::vector<core::Shift>>>()>;

/// The sign-in's shift decision: the user's own open shift is entered; a
/// waiter without one waits for the cashier; anybody else enters the open
/// shift of this till, or hands it over when it is someone else's, is shown
/// the branch's shift open elsewhere when the branch has one till only, or
/// opens a shift.
// Stands in for the shift subsystem's decision, which reads more of the sessions.
QCoro::Task<LoginShiftOutcome> resolveLoginShift(std::string deviceId, ActiveSessionsLoader loader,
                                                 bool isWaiter, bool multiTill, std::string userId);

}  // namespace cashier
