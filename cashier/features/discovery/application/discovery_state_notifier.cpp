/*
 * Scans for servers, scans once more after a pause if none was found, and publishes the progress,
 * the result or the error as its state.
 */
#include "cashier/features/discovery/application/discovery_state_notifier.h"

#include <chrono>
#include <exception>
#include <memory>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/discovery/providers/discovery_providers.h"

namespace cashier {

namespace {
using namespace std::chrono_literals;
constexpr auto kPauseBeforeSecondScan = 1500ms;
}  // namespace

QCoro::Task<> DiscoveryStateNotifier::scan() {
  setState(DiscoveryState{DiscoveryStatus::scanning, {}, std::nullopt});
  try {
    // Held as shared pointers, so both stay alive across the awaits.
    const std::shared_ptr<DiscoveryService> discovery = ref().read(discoveryServiceProvider);
    const std::shared_ptr<TimerFactory> timers = ref().read(timerFactoryProvider);
    auto found = co_await discovery->scan();
    // The notifier may be gone after each wait; its state must not be touched then.
    if (!guard()) co_return;
    if (found.empty()) {
      co_await sleepFor(*timers, kPauseBeforeSecondScan);
      if (!guard()) co_return;
      found = co_await discovery->scan();
      if (!guard()) co_return;
    }
    // A second empty result is published like any other, not as an error.
    setState(state().copyWith(std::move(found)));
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    if (guard()) setState(DiscoveryState{DiscoveryStatus::error, {}, error});
  }
}

}  // namespace cashier
