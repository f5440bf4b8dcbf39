#include "cashier/features/pos/providers/menu_repository_provider.h"

namespace cashier {

const Provider<std::shared_ptr<MenuRepository>> menuRepositoryProvider(
    "menuRepositoryProvider", [](Ref& ref) -> std::shared_ptr<MenuRepository> {
      auto api = ref.watch(apiClientProvider);
      auto db = watchOpenDatabase(ref);
      if (!api || !db) return nullptr;
      return std::make_shared<MenuRepository>(std::move(api), std::move(db));
    });

}  // namespace cashier
