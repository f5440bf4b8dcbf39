#pragma once

#include <functional>
#include <variant>

#include "cashier/core/providers/ref.h"
#include "cashier/core/time/timer_factory.h"

namespace cashier {

class ProviderContainer;

/// The build of a provider without a value that keeps a sync going while it
/// exists: `tick` runs every `interval` (first one interval from now) on the
/// timers of timerFactoryProvider, and the timer is cancelled when the
/// provider is disposed.
///
///     inline const auto menuPeriodicSyncProvider = Provider<std::monostate>(
///         "menuPeriodicSyncProvider",
///         [](Ref& ref) {
///           return runPeriodically(ref, std::chrono::seconds(60), [](ProviderContainer& c) {
///             spawn(c.read(menuProvider.notifier()).refresh());
///           });
///         },
///         {.autoDispose = true});
std::monostate runPeriodically(Ref& ref, TimerFactory::Duration interval,
                               std::function<void(ProviderContainer&)> tick);

}  // namespace cashier
