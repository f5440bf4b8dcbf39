// The settings page till's providers: what the page reads, over the till's
// fakes, with no server link. Apart from the window's side so that neither
// compile carries both.
#include <stdexcept>
#include <vector>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/alerts/providers/alert_providers.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/presentation/page/local_printer_editor.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/recording_raw_spooler.h"

namespace cashier {

// The listing is counted before the throw, so a failed listing counts too. co_return makes the
// whole body a coroutine, so the exception is kept in the task and reaches whoever awaits it.
QCoro::Task<std::vector<std::string>> ScriptedPortCatalog::availablePorts() {
  ++listings;
  if (fails) throw std::runtime_error("no access to /sys/class/tty");
  co_return ports;
}

void SettingsPageTill::startContainer(const SettingsPageOptions& options) {
  // The fakes are handed over as pointers to their interfaces, while the till keeps the concrete
  // types to script and inspect them. The API client and the socket client are null, which is how
  // the page sees a till with no server link. A system spooler from the options takes the place of
  // the recording one.
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      preferencesProvider.overrideWithValue(preferences),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
      windowModeProvider.overrideWithValue(std::shared_ptr<WindowModeSwitch>(windowMode)),
      mobileAlertsSupportedProvider.overrideWithValue(options.mobileAlerts),
      scaleDriverFactoryProvider.overrideWithValue(drivers.factory()),
      scalePortCatalogProvider.overrideWithValue(std::shared_ptr<ScalePortCatalog>(ports)),
      systemPrinterSpoolerProvider.overrideWithValue(
          options.systemSpooler ? options.systemSpooler
                                : std::shared_ptr<printing::RawSpooler>(spooler)),
      apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>()),
      wsClientProvider.overrideWith([](Ref&) { return std::shared_ptr<WsClient>(); }),
      // The updates card would start the update check against the real service.
      updaterStateProvider.overrideWith([](Ref&) { return Stream<updater::UpdaterState>(); }),
  });
  // The printer is saved through the container's own store, so the container must exist first. The
  // till's constructor builds the page only after this returns, and finish() has by then run the
  // event loop for the save, so the page starts with the printer stored.
  if (options.printer) {
    const LocalPrinterStore printers = container->read(localPrinterStoreProvider);
    finish(printers.save(*options.printer));
  }
}

}  // namespace cashier
