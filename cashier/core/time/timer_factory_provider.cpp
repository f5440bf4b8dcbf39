/*
 * Supplies one shared Qt timer factory, on the system clock it defaults to.
 */
#include "cashier/core/time/timer_factory_provider.h"

namespace cashier {

const Provider<std::shared_ptr<TimerFactory>> timerFactoryProvider(
    "timerFactoryProvider",
    [](Ref&) -> std::shared_ptr<TimerFactory> { return std::make_shared<QtTimerFactory>(); });

}  // namespace cashier
