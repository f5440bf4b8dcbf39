/*
 * Loads the till's printer configuration from the preferences and reduces its loading state to a
 * plain optional.
 */
#include "cashier/features/print/providers/print_providers.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/preferences_provider.h"

namespace cashier {

// The till's own printer.

const Provider<LocalPrinterStore> localPrinterStoreProvider("localPrinterStoreProvider",
                                                            [](Ref& ref) {
                                                              return LocalPrinterStore(
                                                                  ref.read(preferencesProvider));
                                                            });

const FutureProvider<std::optional<printing::PrinterConfig>> localPrinterConfigProvider(
    "localPrinterConfigProvider",
    [](Ref& ref) -> QCoro::Task<std::optional<printing::PrinterConfig>> {
      // The local copy lives in the coroutine frame, so the store stays valid across the await.
      const LocalPrinterStore store = ref.watch(localPrinterStoreProvider);
      co_return co_await store.load();
    });

std::optional<printing::PrinterConfig> localPrinterConfigOf(
    const AsyncValue<std::optional<printing::PrinterConfig>>& value) {
  // Loading and errors are tested before the value, so a value held alongside either state is
  // ignored.
  if (value.isLoading() || value.hasError() || !value.hasValue()) return std::nullopt;
  // The loaded value is itself an optional: a successful read may still give none.
  return *value.value();
}

}  // namespace cashier
