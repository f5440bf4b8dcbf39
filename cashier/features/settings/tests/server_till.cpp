/*
 * Runs a till whose process can be ended and begun again while its folder, clock and server double
 * live on. The constructor starts the server before the first process, because the API client is
 * built with the server's address.
 */
#include "cashier/features/settings/tests/server_till.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {

ServerTill::ServerTill(Link link) : m_link(link) {
  EXPECT_TRUE(server.start());
  startProcess();
}

void ServerTill::startProcess() {
  // The old container goes before the store is replaced, and the old store finishes its saves
  // before a new one opens the same folder. Otherwise the new process could read the folder while
  // the last one is still writing.
  container.reset();
  preferences.reset();
  if (store) store->waitForSaves();
  store = std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; });
  preferences = std::make_shared<Preferences>(store);
  std::shared_ptr<ApiClient> api;
  // With Link::none the pointer stays null and is still passed as the override below.
  if (m_link == Link::server) {
    api =
        std::make_shared<ApiClient>(ConnectionConfig{server.baseUrl().toString().toStdString(),
                                                     "srv-1", "b-1", "till-1", std::nullopt, false},
                                    timers);
  }
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      preferencesProvider.overrideWithValue(preferences),
      timerFactoryProvider.overrideWithValue(timers),
      apiClientProvider.overrideWithValue(api),
  });
}

test_support::PosRoute& ServerTill::route(const char* path) {
  return server.route("GET", QStringLiteral("/api/v1/pos") + QLatin1String(path));
}

std::size_t ServerTill::requestsTo(const char* path) const {
  return server.requests("GET", QStringLiteral("/api/v1/pos") + QLatin1String(path)).size();
}

void ServerTill::settle() {
  test_support::waitUntilQuiet();
}

}  // namespace cashier
