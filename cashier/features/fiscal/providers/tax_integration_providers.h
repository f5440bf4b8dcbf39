#pragma once

#include <QCoro/QCoroTask>

#include "cashier/core/providers/future_provider.h"

namespace cashier {

class ApiClient;

/// The tenant's tax-integration flag from the server; a failed read, or an
/// answer whose flag is not a boolean, throws.
QCoro::Task<bool> fetchTaxIntegrationEnabled(std::shared_ptr<ApiClient> api);

/// Whether the tenant's fiscal tax integration is on; a failed read is the
/// provider's error, which the paid-order rule counts as on.
extern const FutureProvider<bool> taxIntegrationEnabledStrictProvider;

/// The same flag where a failed read counts as off (logged at WARNING). The
/// shell invalidates it at sign-in, so each user reads it afresh.
extern const FutureProvider<bool> taxIntegrationEnabledProvider;

}  // namespace cashier
