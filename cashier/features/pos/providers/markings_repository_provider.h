#pragma once

#include <memory>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/pos/data/markings_repository.h"

namespace cashier {

/// The markings repository while there is an API client; callers skip the
/// marking calls without one.
extern const Provider<std::shared_ptr<MarkingsRepository>> markingsRepositoryProvider;

}  // namespace cashier
