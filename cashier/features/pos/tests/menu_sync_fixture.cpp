/*
 * Builds the overrides that put the fixture's client, database and timers into a provider
 * container, and wraps the provider reads the sync suite needs. The tests start runs through these
 * wrappers and then compare the server's requests by path.
 */
#include "cashier/features/pos/tests/menu_sync_fixture.h"

#include <utility>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/pos/application/menu_sync_controller.h"
#include "cashier/features/pos/providers/menu_providers.h"

namespace cashier::menu_test {

// A null client stands for a till that has no connection yet; the database and the timers are
// overridden either way.
std::vector<Override> MenuSyncTest::overrides(bool withClient) {
  return {apiClientProvider.overrideWithValue(withClient ? client : nullptr),
          databaseProvider.overrideWithValue(db), timerFactoryProvider.overrideWithValue(timers)};
}

Override MenuSyncTest::wsClientOverride(std::shared_ptr<WsClient> ws) {
  return wsClientProvider.overrideWithValue(std::move(ws));
}

// Cuts off as many characters as the bare API prefix has, so a full run reads
// "/menu/categories,/menu/products". Queries are not part of it.
std::string MenuSyncTest::asked() const {
  std::string paths;
  for (const auto& r : server.requests()) {
    paths += (paths.empty() ? "" : ",") + r.path.mid(api("").size()).toStdString();
  }
  return paths;
}

// The task is returned without being awaited, which lets a test hold one run open while it asks
// for another. The container must live until the task is done.
QCoro::Task<bool> MenuSyncTest::run(ProviderContainer& container) {
  return container.read(menuSyncProvider.notifier()).run();
}

QCoro::Task<core::List<core::ModifierGroup>> MenuSyncTest::modifierGroups(
    ProviderContainer& container, std::string productId) {
  return container.readFuture(productModifierGroupsProvider(std::move(productId)));
}

}  // namespace cashier::menu_test
