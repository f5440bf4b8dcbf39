#pragma once

#include <memory>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/time/timer_factory_provider.h"

namespace cashier {

/// The API client of the saved connection: none while no server is saved, and
/// a new client (without an employee) for every new value of the connection.
inline const auto apiClientProvider = Provider<std::shared_ptr<ApiClient>>(
    "apiClientProvider", [](Ref& ref) -> std::shared_ptr<ApiClient> {
      const auto config = ref.watch(connectionConfigProvider);
      if (!config) return nullptr;
      // Demo mode answers in memory through the client's adapter; until that
      // adapter is there, a demo link has no client.
      if (config->demo) return nullptr;
      return std::make_shared<ApiClient>(*config, ref.watch(timerFactoryProvider));
    });

}  // namespace cashier
