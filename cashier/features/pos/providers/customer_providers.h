#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/pos/data/customer_repository.h"

namespace cashier {

/// The customer directory while there is an API client.
extern const Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider;

/// The customers matching one query text. A member keeps a found list while
/// the application runs, so the same text again asks the server nothing; a
/// failed member (its error is the Failure) goes once nothing watches it.
extern const FutureProviderFamily<std::vector<core::Customer>, std::string> customerSearchProvider;

}  // namespace cashier
