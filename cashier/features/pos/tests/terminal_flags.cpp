/*
 * Writes each flag straight into the state of a notifier in the given container, so a test sets it
 * after rebuild() has made the container it will use.
 */
#include "cashier/features/pos/tests/terminal_flags.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/settings/providers/settings_providers.h"

namespace cashier {

void setPreReceiptEnabled(ProviderContainer& container, bool enabled) {
  container.read(preReceiptEnabledProvider.notifier()).setState(enabled);
}

void setTableShowElapsed(ProviderContainer& container, bool shown) {
  container.read(tableShowElapsedProvider.notifier()).setState(shown);
}

}  // namespace cashier
