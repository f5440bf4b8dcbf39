#pragma once

#include <optional>
#include <variant>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"

namespace cashier {

/// What the shift watchdog tells the cashier, in this order.
enum class ShiftWatchdogNotice { shiftClosed, shiftResumed, dataReset, branchChanged };

/// The watchdog's last notice, until the shell has shown it and cleared it.
// Stands in for the shift subsystem's watchdog: it decides nothing yet.
class ShiftWatchdogNotifier : public Notifier<std::optional<ShiftWatchdogNotice>> {
 public:
  void clear() { setState(std::nullopt); }

 protected:
  std::optional<ShiftWatchdogNotice> build() override { return std::nullopt; }
};

extern const NotifierProvider<ShiftWatchdogNotifier> shiftWatchdogProvider;

/// Starts the watchdog's triggers while it is watched.
// Stands in for the shift subsystem's triggers: it starts none yet.
extern const Provider<std::monostate> shiftWatchdogBootProvider;

}  // namespace cashier
