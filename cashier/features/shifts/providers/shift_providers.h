#pragma once

#include <memory>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/shifts/data/shift_repository.h"

namespace cashier {

/// The shift repository; none while there is no API client.
inline const auto shiftRepositoryProvider = Provider<std::shared_ptr<ShiftRepository>>(
    "shiftRepositoryProvider", [](Ref& ref) -> std::shared_ptr<ShiftRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<ShiftRepository>(std::move(api));
    });

}  // namespace cashier
