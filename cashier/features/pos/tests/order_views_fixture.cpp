#include "cashier/features/pos/tests/order_views_fixture.h"

#include <chrono>
#include <utility>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"

namespace cashier {

OrderViewsTest::OrderViewsTest() = default;
OrderViewsTest::~OrderViewsTest() = default;

void OrderViewsTest::TearDown() {
  listening.close();
  container.reset();
  if (ws) ws->dispose();
  OrdersTest::TearDown();
}

void OrderViewsTest::startContainer(std::shared_ptr<ApiClient> api, std::vector<Override> more) {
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
}

void OrderViewsTest::connect() {
  ws->connect();
  timers->advance(std::chrono::milliseconds(0));
  ASSERT_TRUE(server.waitForWsFrames(1));
}

void OrderViewsTest::signIn(const std::string& id, core::UserRole role) {
  container->read(currentUserProvider.notifier()).setUser(employee(id, role));
  container->flush();
}

void OrderViewsTest::serveActive(const std::vector<core::Order>& orders) {
  server.route("GET", api("/orders")).answer(ordersListAnswer(orders));
}

}  // namespace cashier
