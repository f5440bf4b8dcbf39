/*
 * Builds and takes down the provider container and WebSocket client that the order view tests run
 * on, both tied to the server double and virtual timers.
 */
#include "cashier/features/pos/tests/order_views_fixture.h"

#include <chrono>
#include <utility>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/ws/ws_providers.h"

namespace cashier {

OrderViewsTest::OrderViewsTest() = default;
OrderViewsTest::~OrderViewsTest() = default;

void OrderViewsTest::TearDown() {
  // Released from the outside in: the watcher before its container, then the socket, and the base
  // class last.
  listening.close();
  container.reset();
  if (ws) ws->dispose();
  OrdersTest::TearDown();
}

void OrderViewsTest::startContainer(std::shared_ptr<ApiClient> api, std::vector<Override> more) {
  ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  std::vector<Override> overrides = baseOverrides(std::move(api));
  overrides.push_back(wsClientProvider.overrideWithValue(ws));
  for (auto& o : more) overrides.push_back(std::move(o));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
}

void OrderViewsTest::connect() {
  ws->connect();
  // Runs timers that are due at once, without moving the clock.
  timers->advance(std::chrono::milliseconds(0));
  // A failed ASSERT leaves only this helper; the calling test goes on.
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
