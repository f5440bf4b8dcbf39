#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"

namespace cashier {

class MarkingsRepository;

/// The markings repository while there is an API client; callers skip the
/// marking calls without one.
extern const Provider<std::shared_ptr<MarkingsRepository>> markingsRepositoryProvider;

}  // namespace cashier
