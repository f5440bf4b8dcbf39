#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/ref.h"
#include "cashier/core/time/timer_factory.h"

namespace cashier {

class ProviderContainer;

/// The build of a provider without a value that keeps a sync going while it
/// exists: `tick` runs every `interval` (first one interval from now) on the
/// timers of timerFactoryProvider, and the timer is cancelled when the
/// provider is disposed.
///
///     const auto menuPeriodicSyncProvider = Provider<std::monostate>(
///         "menuPeriodicSyncProvider",
///         [](Ref& ref) {
///           return runPeriodically(ref, std::chrono::seconds(60), [](ProviderContainer& c) {
///             spawn(c.read(menuProvider.notifier()).sync());
///           });
///         },
///         {.autoDispose = true});
std::monostate runPeriodically(Ref& ref, TimerFactory::Duration interval,
                               std::function<void(ProviderContainer&)> tick);

/// The usual periodic sync: an auto-dispose provider without a value that
/// calls `refresh()` on the notifier of `target` every `interval` while it is
/// watched, and with `refreshAtCreation` once at once too. `target` must live
/// as long as the provider (a provider is a global).
template <typename N>
Provider<std::monostate> periodicRefreshProvider(std::string name,
                                                 const NotifierProvider<N>& target,
                                                 TimerFactory::Duration interval,
                                                 bool refreshAtCreation = false) {
  return Provider<std::monostate>(std::move(name),
                                  [&target, interval, refreshAtCreation](Ref& ref) {
                                    if (refreshAtCreation)
                                      spawn(ref.read(target.notifier()).refresh());
                                    return runPeriodically(
                                        ref, interval, [&target](ProviderContainer& c) {
                                          spawn(c.read(target.notifier()).refresh());
                                        });
                                  },
                                  {.autoDispose = true});
}

}  // namespace cashier
