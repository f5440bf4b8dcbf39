/*
 * Wires up the scale's configuration store, driver factory, controller and port list. The drivers
 * of one factory share a port layer, while the catalog has its own, so listing ports for a screen
 * does not overwrite the result that explains a driver's refused open. The port list depends on
 * the refresh notifier and reads the catalog only once that value has left 0.
 */
#include "cashier/features/scale/providers/scale_providers.h"

#include <exception>
#include <stdexcept>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/scale/data/libserialport_layer.h"
#include "cashier/features/scale/data/scale_port_catalog.h"
#include "cashier/features/scale/data/serial_scale_driver.h"

namespace cashier {

const Provider<ScaleConfigStore> scaleConfigStoreProvider("scaleConfigStoreProvider", [](Ref& ref) {
  return ScaleConfigStore(ref.read(preferencesProvider));
});

const Provider<ScaleDriverFactory> scaleDriverFactoryProvider(
    "scaleDriverFactoryProvider", [](Ref& ref) -> ScaleDriverFactory {
      auto timers = ref.read(timerFactoryProvider);
      auto ports = std::make_shared<LibSerialPortLayer>();
      // Captured by value, so the factory keeps the timers and the port layer alive wherever it is
      // copied.
      return [timers, ports](const ScaleConfig& config) {
        return std::make_shared<SerialScaleDriver>(config, ports, timers);
      };
    });

const NotifierProvider<ScaleController> scaleControllerProvider("scaleControllerProvider");

const Provider<std::shared_ptr<ScalePortCatalog>> scalePortCatalogProvider(
    "scalePortCatalogProvider", [](Ref&) -> std::shared_ptr<ScalePortCatalog> {
      return std::make_shared<SerialScalePortCatalog>(std::make_shared<LibSerialPortLayer>());
    });

const NotifierProvider<ScalePortsRefreshNotifier> scalePortsRefreshProvider(
    "scalePortsRefreshProvider");

const FutureProvider<std::vector<std::string>> availableScalePortsProvider(
    "availableScalePortsProvider", [](Ref& ref) -> QCoro::Task<std::vector<std::string>> {
      // At 0 the list is empty without asking the system for its ports.
      if (ref.watch(scalePortsRefreshProvider) == 0) co_return std::vector<std::string>{};
      const std::shared_ptr<ScalePortCatalog> catalog = ref.read(scalePortCatalogProvider);
      std::exception_ptr failure;
      try {
        auto listing = catalog->availablePorts();
        co_return co_await std::move(listing);
      } catch (...) {
        failure = std::current_exception();
      }
      // Reached only after a failure, as a successful listing returns inside the try; the cause is
      // kept in the new message.
      throw std::runtime_error("COM portlarni o'qib bo'lmadi: " + describeError(failure));
    });

}  // namespace cashier
