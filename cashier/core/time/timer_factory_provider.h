#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/core/time/timer_factory.h"

namespace cashier {

/// The timers (and clock) of every timed service. Tests override it with a
/// FakeTimerFactory to run time by hand.
extern const Provider<std::shared_ptr<TimerFactory>> timerFactoryProvider;

}  // namespace cashier
