#include "cashier/features/pos/providers/markings_repository_provider.h"

namespace cashier {

const Provider<std::shared_ptr<MarkingsRepository>> markingsRepositoryProvider(
    "markingsRepositoryProvider", [](Ref& ref) -> std::shared_ptr<MarkingsRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<MarkingsRepository>(std::move(api));
    });

}  // namespace cashier
