/*
 * Ties a repeating timer to a provider's life: the tick gets the provider's container, and the
 * dispose hook cancels the timer.
 */
#include "cashier/core/time/periodic_sync.h"

#include <memory>
#include <utility>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"

namespace cashier {

std::monostate runPeriodically(Ref& ref, TimerFactory::Duration interval,
                               std::function<void(ProviderContainer&)> tick) {
  auto& container = ref.container();
  const auto alive = ref.guard();
  auto timers = ref.read(timerFactoryProvider);
  std::shared_ptr<Timer> timer =
      timers->periodic(interval, [&container, alive, tick = std::move(tick)] {
        // The container is held by reference, so the guard is tested before it is touched.
        if (alive) tick(container);
      });
  // The timers go only after their timer.
  ref.onDispose([timer, timers] { timer->cancel(); });
  return {};
}

}  // namespace cashier
