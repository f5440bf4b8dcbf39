/*
 * Publishes a shared menu repository built from two watched dependencies; both are read before the
 * null check, so a change in either reruns the builder even while the other is absent.
 */
#include "cashier/features/pos/providers/menu_repository_provider.h"

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/features/pos/data/menu_repository.h"

namespace cashier {

const Provider<std::shared_ptr<MenuRepository>> menuRepositoryProvider(
    "menuRepositoryProvider", [](Ref& ref) -> std::shared_ptr<MenuRepository> {
      auto api = ref.watch(apiClientProvider);
      auto db = watchOpenDatabase(ref);
      if (!api || !db) return nullptr;
      return std::make_shared<MenuRepository>(std::move(api), std::move(db));
    });

}  // namespace cashier
