#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"

namespace cashier {

class ApiClient;

/// The API client of the saved connection: none while no server is saved, and
/// a new client (without an employee) for every new value of the connection;
/// a demo connection's client answers from a new `DemoApiAdapter`.
extern const Provider<std::shared_ptr<ApiClient>> apiClientProvider;

}  // namespace cashier
