#include "cashier/features/shifts/application/shift_watchdog.h"

namespace cashier {

const NotifierProvider<ShiftWatchdogNotifier> shiftWatchdogProvider("shiftWatchdogProvider");

const Provider<std::monostate> shiftWatchdogBootProvider("shiftWatchdogBootProvider",
                                                         [](Ref&) { return std::monostate{}; },
                                                         {.autoDispose = true});

}  // namespace cashier
