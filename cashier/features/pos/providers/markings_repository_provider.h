#pragma once

#include <memory>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/pos/data/markings_repository.h"

namespace cashier {

/// The markings repository while there is an API client; callers skip the
/// marking calls without one.
inline const auto markingsRepositoryProvider = Provider<std::shared_ptr<MarkingsRepository>>(
    "markingsRepositoryProvider", [](Ref& ref) -> std::shared_ptr<MarkingsRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<MarkingsRepository>(std::move(api));
    });

}  // namespace cashier
