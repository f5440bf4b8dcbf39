/*
 * Builds the client from the watched connection and timer factory, or gives nullptr while there is
 * no connection.
 */
#include "cashier/core/network/api_client_provider.h"

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/time/timer_factory_provider.h"

namespace cashier {

const Provider<std::shared_ptr<ApiClient>> apiClientProvider(
    "apiClientProvider", [](Ref& ref) -> std::shared_ptr<ApiClient> {
      const auto config = ref.watch(connectionConfigProvider);
      if (!config) return nullptr;
      auto timers = ref.watch(timerFactoryProvider);
      // Demo mode answers in memory, from a fresh adapter for every client.
      std::shared_ptr<ApiTransport> adapter;
      // `timers` is passed on here before the next statement moves it away; without demo mode
      // `adapter` stays null and the client makes its own NetworkTransport.
      if (config->demo) adapter = std::make_shared<DemoApiAdapter>(config->apiBase(), timers);
      return std::make_shared<ApiClient>(*config, std::move(timers), std::move(adapter));
    });

}  // namespace cashier
