#pragma once

// What the screens read off the open orders, in a container over the real
// local store: the server double's active orders read at the first open,
// then its pushes over the real WebSocket link, on virtual time. Who is
// signed in is set through the real notifier.

#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "core/models/user.h"

namespace cashier {

class WsClient;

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
  // Out of line, so that the suites compile neither the container's
  // overrides nor the socket and the JSON library for them.
  OrderViewsTest();
  ~OrderViewsTest() override;

  void TearDown() override;

  template <typename P>
  void startWatching(const P& watched, std::shared_ptr<ApiClient> api,
                     std::vector<Override> more = {}) {
    startContainer(std::move(api), std::move(more));
    listening = container->listen(watched, [](const auto&) {});
  }

  void connect();
  void signIn(const std::string& id, core::UserRole role);
  void serveActive(const std::vector<core::Order>& orders);

  std::shared_ptr<WsClient> ws;
  std::unique_ptr<ProviderContainer> container;
  ProviderSubscription listening;

 private:
  // The socket to the server double and a container over it, the client and
  // the database, before anything is watched.
  void startContainer(std::shared_ptr<ApiClient> api, std::vector<Override> more);
};

}  // namespace cashier
