// What the shell's background tests set and read of the till's state, apart
// from the feeds and the JSON, since together they made a heavy compile.
#include <optional>
#include <utility>

#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/cfd/providers/cfd_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/shifts/application/shift_watchdog.h"
#include "cashier/features/updates/providers/open_settings_request.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

// Writes the notice straight into the watchdog's state, so that a test can have one pending
// without a run of the watchdog.
void setWatchdogNotice(ShellTill& till, ShiftWatchdogNotice notice) {
  till.container->read(shiftWatchdogProvider.notifier()).setState(notice);
}

// Empty means that no notice is pending, which is also how the state reads once the shell has
// shown one.
std::optional<ShiftWatchdogNotice> watchdogNotice(ShellTill& till) {
  return till.container->read(shiftWatchdogProvider);
}

// Comes from the notifier itself, not from its state. A test compares it before and after moving
// the timers to tell that a new run has begun, even when that run changes nothing else.
int64_t watchdogGeneration(ShellTill& till) {
  return till.container->read(shiftWatchdogProvider.notifier()).generation();
}

// Counts notifications without looking at the shift they carry. The callback holds `changes` by
// reference, so the integer has to outlive the subscription: declare it first and keep the
// returned subscription for as long as the counting should go on.
ProviderSubscription countShiftChanges(ShellTill& till, int& changes) {
  return till.container->listen(currentShiftProvider,
                                [&changes](const std::optional<core::Shift>&) { ++changes; });
}

// An empty string stands both for no saved connection and for one whose branch is empty.
std::string savedBranch(ShellTill& till) {
  const auto config = till.container->read(connectionConfigProvider);
  return config ? config->branchId : std::string();
}

void setLocale(ShellTill& till, const AppLocale& locale) {
  till.container->read(localeProvider.notifier()).setState(locale);
}

void setCurrentShift(ShellTill& till, const core::Shift& shift) {
  till.container->read(currentShiftProvider.notifier()).setState(shift);
}

// The task is started and not awaited: when this returns, the order may not be attached yet, so
// let the till settle before reading it back.
void attachCurrentOrder(ShellTill& till, core::Order order, int64_t version) {
  spawn(
      till.container->read(currentOrderProvider.notifier()).attachOrder(std::move(order), version));
}

// Runs the notifier's own clear() as a task that is not awaited, so the cart may still be there on
// return.
void clearCurrentOrder(ShellTill& till) {
  spawn(till.container->read(currentOrderProvider.notifier()).clear());
}

// Unlike clearCurrentOrder(), this sets the initial state at once and runs none of the notifier's
// clearing code.
void resetCurrentOrder(ShellTill& till) {
  till.container->read(currentOrderProvider.notifier()).setState(CurrentOrderState::initial());
}

// Empty means that there is no client at all, which differs from a client whose status says it is
// not connected.
std::optional<WsConnectionStatus> wsStatus(ShellTill& till) {
  const auto client = till.container->read(wsClientProvider);
  if (!client) return std::nullopt;
  return client->state().status;
}

// Tells whether an id is held, not which one; a test that cares about the value has to compare it
// itself.
bool holdsCfdDeviceId(ShellTill& till) {
  return till.container->read(cfdDeviceIdProvider).has_value();
}

void lockNow(ShellTill& till) {
  till.container->read(idleLockProvider.notifier()).lockNow();
}

void unlock(ShellTill& till) {
  till.container->read(idleLockProvider.notifier()).unlock();
}

void touchIdleLock(ShellTill& till) {
  till.container->read(idleLockProvider.notifier()).touch();
}

std::optional<core::Order> currentOrder(ShellTill& till) {
  return till.container->read(currentOrderProvider).order;
}

void requestSettings(ShellTill& till) {
  till.container->read(openSettingsRequestProvider.notifier()).request();
}

// The callback ignores the values because the caller wants the subscription itself: it makes the
// test a listener of the flag for as long as it is held.
ProviderSubscription watchTaxFlag(ShellTill& till) {
  return till.container->listen(taxIntegrationEnabledProvider, [](const AsyncValue<bool>&) {});
}

void logout(ShellTill& till) {
  till.container->read(currentUserProvider.notifier()).logout();
}

void clearCurrentShift(ShellTill& till) {
  till.container->read(currentShiftProvider.notifier()).clear();
}

}  // namespace cashier
