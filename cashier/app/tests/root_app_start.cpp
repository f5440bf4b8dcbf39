// The root application's start over the fixture's fakes: apart from the
// fixture's other members, so that neither compile holds every provider's
// overrides and the database's teardown at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cashier/app/cashier_app.h"
#include "cashier/app/tests/root_app_fixture.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/discovery/data/udp_discovery_probe.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_window_port.h"

namespace cashier {

// The order matters: the window mode controller and fakeScale() both use the preferences, the
// container takes its overrides when it is made, and the application widget needs the finished
// container.
CashierApp& RootApp::start() {
  // The store gets a copy of the fixture's folder path, so the preferences land in the same
  // temporary folder that holds the database.
  preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
  windowMode = std::make_shared<WindowModeController>(windowPort, preferences);
  // With no local addresses and no targets the probe has nobody to ask on the real network;
  // discovery in the tests comes from the fake browser.
  UdpProbeOptions silent;
  silent.localAddresses = [] { return std::vector<std::string>{}; };
  silent.targets = std::vector<std::string>{};
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      timerFactoryProvider.overrideWithValue(timers),
      preferencesProvider.overrideWithValue(preferences),
      secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(secureStore)),
      discoveryServiceProvider.overrideWithValue(
          std::make_shared<DiscoveryService>(UdpDiscoveryProbe(timers, silent), browser, timers)),
      databaseFolderProvider.overrideWithValue(dir.path() / dbFolder),
      windowModeProvider.overrideWithValue(windowMode),
      paymentDialogsProvider.overrideWithValue(paymentDialogs()),
      fakeScale(),
      idleClockProvider.overrideWithValue(std::function<core::DateTime()>([this] {
        // Counts each reading of the idle clock, so that a test can see whether the time was asked
        // for. The time itself is the virtual one. The closure holds this fixture's address, which
        // is one more reason why TearDown resets the container while the fixture still stands.
        ++clockReads;
        return timers->clock().now();
      })),
      // No release list to ask for: the update banner stays out of the way.
      updaterStateProvider.overrideWith([](Ref&) { return Stream<updater::UpdaterState>(); }),
  });
  window = std::make_unique<QWidget>();
  window->resize(1280, 800);
  // The window is the widget's parent and so deletes it; app is only a borrowed pointer, valid as
  // long as the window.
  app = makeConsumerWidget<CashierApp>(*container, window.get());
  // No layout is set here to fit the widget to its window, so it is given the 1280 by 800 by hand
  // before the first show.
  app->resize(window->size());
  window->show();
  return *app;
}

}  // namespace cashier
