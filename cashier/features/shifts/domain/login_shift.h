#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

/// Where a cashier without an own open shift goes.
enum class ShiftLoginAction { enterPos, openShiftModal, handover, branchShiftOpen };

/// The cashier's way in, with the shift it is about; no shift only with
/// `openShiftModal`.
struct ShiftLoginDecision {
  ShiftLoginAction action = ShiftLoginAction::openShiftModal;
  std::optional<core::Shift> shift{};
};

/// The first stage of the sign-in's decision.
enum class LoginRouteStep { enterPos, waiterWait, requestOpenShift };

/// An own shift still open is entered; without one a waiter waits and anyone
/// else asks for a shift.
[[nodiscard]] LoginRouteStep loginRouteStep(const std::optional<core::Shift>& ownShift,
                                            bool isWaiter);

/// A shift open on this device is entered when it is `userId`'s and handed
/// over when it is someone else's; otherwise a branch with one till only
/// shows its open shift, and any other branch opens a new one.
[[nodiscard]] ShiftLoginDecision decideCashierShiftLogin(
    const std::optional<core::Shift>& branchShift, const std::optional<core::Shift>& deviceShift,
    bool multiTill, std::string_view userId);

/// The active sessions of the branch.
using ActiveSessionsLoader = std::function<QCoro::Task<Result<std::vector<core::Shift>>>()>;

/// The sign-in's shift decision over the sessions `loader` gives: the user's
/// own open shift (for a waiter, the open shift that started last, whoever
/// holds it) is entered; a waiter without one waits for the cashier; anybody
/// else goes by `decideCashierShiftLogin`, with the shift open on `deviceId`
/// (none when it is empty) and the branch's first open shift. A failed load
/// is the `error` outcome with that failure.
QCoro::Task<LoginShiftOutcome> resolveLoginShift(std::string deviceId, ActiveSessionsLoader loader,
                                                 bool isWaiter, bool multiTill, std::string userId);

}  // namespace cashier
