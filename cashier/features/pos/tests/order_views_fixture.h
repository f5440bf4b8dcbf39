#pragma once

// What the screens read off the open orders, in a container over the real
// local store: the server double's active orders read at the first open,
// then its pushes over the real WebSocket link, on virtual time. Who is
// signed in is set through the real notifier.

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "core/models/user.h"

namespace cashier {

inline core::User employee(const std::string& id, core::UserRole role) {
  core::User u;
  u.id = id;
  u.deviceId = "srv";
  u.name = "Aziza";
  u.role = role;
  u.pin = "1234";
  return u;
}

class OrderViewsTest : public OrdersTest {
 protected:
  void TearDown() override {
    listening.close();
    container.reset();
    if (ws) ws->dispose();
    OrdersTest::TearDown();
  }

  // The container over `api` (none: no orders repository), with `more`
  // overrides, keeping `watched` alive as a screen would.
  template <typename P>
  void startWatching(const P& watched, std::shared_ptr<ApiClient> api,
                     std::vector<Override> more = {}) {
    ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
    std::vector<Override> overrides{
        apiClientProvider.overrideWithValue(std::move(api)),
        databaseProvider.overrideWithValue(db),
        preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
            std::make_shared<CrashSafePrefsStore>([d = dir.path() / "prefs"] { return d; }))),
        timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
        wsClientProvider.overrideWithValue(ws),
    };
    for (auto& o : more) overrides.push_back(std::move(o));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    listening = container->listen(watched, [](const auto&) {});
  }

  void connect() {
    ws->connect();
    timers->advance(std::chrono::milliseconds(0));
    ASSERT_TRUE(server.waitForWsFrames(1));
  }

  void signIn(const std::string& id, core::UserRole role) {
    container->read(currentUserProvider.notifier()).setUser(employee(id, role));
    container->flush();
  }

  void serveActive(const std::vector<core::Order>& orders) {
    Json items = Json::array();
    for (const auto& o : orders) items.push_back(o.toJson());
    server.route("GET", api("/orders")).answer(PosAnswer::json(200, {{"items", items}}));
  }

  std::shared_ptr<WsClient> ws;
  std::unique_ptr<ProviderContainer> container;
  ProviderSubscription listening;
};

}  // namespace cashier
