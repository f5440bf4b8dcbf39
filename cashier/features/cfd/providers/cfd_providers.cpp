/*
 * Keeps a paired customer display in step with the till's current order over the websocket.
 * Reading the boot provider spawns the load of the display's id and starts listening to the order
 * state. Each state then goes through one relay function, which reads the client and the id afresh
 * and sends either the order or an idle event. A flag shared between relay calls remembers whether
 * the last event sent was the idle one.
 */
#include "cashier/features/cfd/providers/cfd_providers.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "core/models/order.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

core::Logger& logger() {
  return core::Logger::get("cashier.cfd");
}

// The wait puts the load on a later turn instead of inside the provider build that spawns it. The
// provider can be gone by then, so the guard is tested before the raw container pointer is used.
QCoro::Task<> loadOnLaterTurn(ProviderContainer* container, LifetimeGuard relaying) {
  co_await laterTurn();
  if (!relaying) co_return;
  auto loading = container->read(cfdDeviceIdProvider.notifier()).loadFromStorage();
  co_await loading;
}

// Without a client or a non-empty id it returns before touching `idle`, so a later state without
// an order can still send the idle event.
void relay(ProviderContainer& container, const CurrentOrderState& state, bool& idle) {
  const auto client = container.read(wsClientProvider);
  const auto displayId = container.read(cfdDeviceIdProvider);
  if (!client || !displayId || displayId->empty()) return;
  if (state.order) {
    const core::Order& order = *state.order;
    client->send(core::WsMessage::event(
        core::WsEventType::displayOrderUpdate,
        core::makeWsPayload({{"order", order.toJson()}, {"version", state.version}}), *displayId));
    // Clears the mark so that the end of this order is announced again.
    idle = false;
    logger().fine("display.orderUpdate " + order.id + " v" + std::to_string(state.version) + " → " +
                  *displayId);
    return;
  }
  if (idle) return;
  // Marked also when the link dropped it: an idle display is not told twice.
  client->send(core::WsMessage::event(core::WsEventType::displayIdle, nullptr, *displayId));
  idle = true;
  logger().fine("display.idle → " + *displayId);
}

}  // namespace

const Provider<std::monostate> cfdRelayBootProvider(
    "cfdRelayBootProvider",
    [](Ref& ref) {
      ProviderContainer* container = &ref.container();
      spawn(loadOnLaterTurn(container, ref.guard()));
      // Held by shared pointer because the flag has to outlive this build function and last from
      // one callback to the next. It starts false, so a first state without an order is sent as
      // idle.
      auto idle = std::make_shared<bool>(false);
      ref.listen(
          currentOrderProvider,
          [container, idle](const CurrentOrderState& state) { relay(*container, state, *idle); },
          true);
      return std::monostate{};
    },
    {.autoDispose = true});

const NotifierProvider<CfdDeviceIdNotifier> cfdDeviceIdProvider("cfdDeviceIdProvider");

}  // namespace cashier
