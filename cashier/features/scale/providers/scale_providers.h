#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/scale/application/scale_controller.h"
#include "cashier/features/scale/data/scale_config_store.h"
#include "cashier/features/scale/data/scale_driver.h"

namespace cashier {

class ScalePortCatalog;

extern const Provider<ScaleConfigStore> scaleConfigStoreProvider;
/// Makes the driver of each connect: the serial driver over libserialport,
/// polled on the timers of `timerFactoryProvider`. Tests put in fake drivers.
extern const Provider<ScaleDriverFactory> scaleDriverFactoryProvider;
/// The scale, started with the application on the stored configuration.
extern const NotifierProvider<ScaleController> scaleControllerProvider;
extern const Provider<std::shared_ptr<ScalePortCatalog>> scalePortCatalogProvider;

/// A counter the settings raise to list the ports again.
class ScalePortsRefreshNotifier : public Notifier<int> {
 protected:
  int build() override { return 0; }
};
extern const NotifierProvider<ScalePortsRefreshNotifier> scalePortsRefreshProvider;

/// The serial ports to choose from: none, without asking the system, until
/// the counter was raised; then the catalog's list, again at every change.
extern const FutureProvider<std::vector<std::string>> availableScalePortsProvider;

}  // namespace cashier
