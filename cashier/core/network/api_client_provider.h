#pragma once

#include <memory>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/time/timer_factory_provider.h"

namespace cashier {

/// The API client of the saved connection: none while no server is saved, and
/// a new client (without an employee) for every new value of the connection;
/// a demo connection's client answers from a new `DemoApiAdapter`.
extern const Provider<std::shared_ptr<ApiClient>> apiClientProvider;

}  // namespace cashier
