/*
 * Decides where a sign-in leads from a single load of the branch's active sessions.
 * resolveLoginShift awaits the loader, picks the user's own shift and lets loginRouteStep settle
 * what needs no further look; only a non-waiter without an own open shift goes on to
 * decideCashierShiftLogin. No state is kept between calls. The outcome carries a shift for
 * enterPos, handover and branchShiftOpen, a failure for error, and neither for the rest.
 */
#include "cashier/features/shifts/domain/login_shift.h"

#include <algorithm>

#include "cashier/features/shifts/domain/session_picks.h"

namespace cashier {
namespace {

bool isOpen(const std::optional<core::Shift>& shift) {
  return shift && shift->status != core::ShiftStatus::closed;
}

std::optional<core::Shift> firstOpen(const std::vector<core::Shift>& sessions) {
  const auto found = std::find_if(sessions.begin(), sessions.end(), [](const core::Shift& shift) {
    return shift.status != core::ShiftStatus::closed;
  });
  if (found == sessions.end()) return std::nullopt;
  return *found;
}

// openShiftModal breaks out to the shared return, so a value outside the enumerators ends there
// too and the function has a result on every path.
LoginShiftAction outcomeOf(ShiftLoginAction action) {
  switch (action) {
    case ShiftLoginAction::enterPos:
      return LoginShiftAction::enterPos;
    case ShiftLoginAction::handover:
      return LoginShiftAction::handover;
    case ShiftLoginAction::branchShiftOpen:
      return LoginShiftAction::branchShiftOpen;
    case ShiftLoginAction::openShiftModal:
      break;
  }
  return LoginShiftAction::openShiftModal;
}

}  // namespace

LoginRouteStep loginRouteStep(const std::optional<core::Shift>& ownShift, bool isWaiter) {
  if (isOpen(ownShift)) return LoginRouteStep::enterPos;
  return isWaiter ? LoginRouteStep::waiterWait : LoginRouteStep::requestOpenShift;
}

ShiftLoginDecision decideCashierShiftLogin(const std::optional<core::Shift>& branchShift,
                                           const std::optional<core::Shift>& deviceShift,
                                           bool multiTill, std::string_view userId) {
  // The device's shift is checked before multiTill, so a colleague's shift left open here asks for
  // a handover in a branch with several tills as well.
  if (isOpen(deviceShift)) {
    const auto action =
        deviceShift->userId == userId ? ShiftLoginAction::enterPos : ShiftLoginAction::handover;
    return ShiftLoginDecision{action, deviceShift};
  }
  // With no shift on the device and a colleague's shift open in the branch, multiTill false gives
  // branchShiftOpen with that shift, while multiTill true gives the default decision,
  // openShiftModal without a shift.
  if (multiTill || !isOpen(branchShift)) return ShiftLoginDecision{};
  return ShiftLoginDecision{ShiftLoginAction::branchShiftOpen, branchShift};
}

// The parameters are taken by value because the coroutine frame keeps them across the co_await;
// references could dangle once the caller has moved on.
QCoro::Task<LoginShiftOutcome> resolveLoginShift(std::string deviceId, ActiveSessionsLoader loader,
                                                 bool isWaiter, bool multiTill,
                                                 std::string userId) {
  auto loading = loader();
  const auto loaded = co_await loading;
  LoginShiftOutcome outcome;
  if (!loaded) {
    outcome.action = LoginShiftAction::error;
    outcome.failure = loaded.sharedFailure();
    co_return outcome;
  }
  // This refers into `loaded`, which lives until the coroutine ends, so the list is not copied.
  const std::vector<core::Shift>& sessions = loaded.value();
  // A waiter serves in whichever shift is open; anyone else in their own.
  std::optional<core::Shift> own =
      pickOwnActive(sessions, isWaiter ? std::nullopt : std::optional<std::string>(userId));
  switch (loginRouteStep(own, isWaiter)) {
    case LoginRouteStep::enterPos:
      outcome.action = LoginShiftAction::enterPos;
      outcome.shift = std::move(own);
      co_return outcome;
    case LoginRouteStep::waiterWait:
      outcome.action = LoginShiftAction::waiterWait;
      co_return outcome;
    case LoginRouteStep::requestOpenShift:
      break;
  }
  // The shell passes the saved device id, which may be empty: then no device.
  const std::optional<core::Shift> deviceShift =
      deviceId.empty() ? std::nullopt : pickDeviceActive(sessions, deviceId);
  ShiftLoginDecision decision =
      decideCashierShiftLogin(firstOpen(sessions), deviceShift, multiTill, userId);
  outcome.action = outcomeOf(decision.action);
  if (decision.action != ShiftLoginAction::openShiftModal)
    outcome.shift = std::move(decision.shift);
  co_return outcome;
}

}  // namespace cashier
