#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/time/timer_factory.h"

namespace cashier {

/// The timers (and clock) of every timed service. Tests override it with a
/// FakeTimerFactory to run time by hand.
inline const auto timerFactoryProvider = Provider<std::shared_ptr<TimerFactory>>(
    "timerFactoryProvider",
    [](Ref&) -> std::shared_ptr<TimerFactory> { return std::make_shared<QtTimerFactory>(); });

}  // namespace cashier
