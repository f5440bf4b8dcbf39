// The fixture's scripts of the server double and its reads of what was sent.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/queue/tests/queue_board_fixture.h"
#include "core/enums/wire_enum.h"

namespace cashier {

using core::OrderStatus;

// Call it before the tap that needs these routes. The GET routes keep answering with the order as
// given here at version 4, even after a status change.
void QueueBoardViewTest::serve(const core::Order& order, std::vector<std::string> payments,
                               std::chrono::milliseconds delay) {
  const std::string path = "/orders/" + order.id;
  server.route("GET", api(path)).answer(versionedAnswer(order, 4));
  server.route("GET", api("/payments/order/" + order.id)).answer(paymentsAnswer(payments));
  // The handler runs after this function has returned, so it holds copies. It starts from the
  // original order on each request and answers with version 5; a status text that is no known wire
  // value can't be handled.
  server.route("PATCH", api(path + "/status")).handle([order, delay](const PosRequest& request) {
    core::Order changed = order;
    changed.status = *core::enumFromWire<OrderStatus>(request.json()["status"].get<std::string>());
    return versionedAnswer(changed, 5).after(delay);
  });
}
size_t QueueBoardViewTest::patches(const std::string& id) {
  return sent("PATCH", "/orders/" + id + "/status").size();
}

// Gives the status of the first change sent, or an empty string when none was; later changes are
// ignored.
std::string QueueBoardViewTest::sentStatus(const std::string& id) {
  const auto patches = sent("PATCH", "/orders/" + id + "/status");
  return patches.empty() ? std::string() : patches[0].json()["status"].get<std::string>();
}

// A missing repository and a failed creation both give nullopt.
std::optional<core::Order> QueueBoardViewTest::createTakeaway() {
  const auto repo = container->read(ordersRepositoryProvider);
  if (!repo) return std::nullopt;
  const auto made = finish(repo->createOrder({.orderType = core::OrderType::takeaway}));
  if (!made) return std::nullopt;
  return made.value().order;
}

}  // namespace cashier
