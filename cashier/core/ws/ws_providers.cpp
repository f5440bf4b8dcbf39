/*
 * Builds the client from the saved connection config and turns its streams into providers. The
 * topics and the link state follow the client provider, so a config change that rebuilds the
 * client moves them to the new one. A topic passes on the messages whose type matches its prefix,
 * its single type or its short list, while the link state passes on the client's states with
 * repeats dropped.
 */
#include "cashier/core/ws/ws_providers.h"

#include <optional>
#include <utility>

namespace cashier::detail {

Stream<WsConnectionState> distinctWsStates(Stream<WsConnectionState> states) {
  return Stream<WsConnectionState>(
      [states = std::move(states)](StreamHandlers<WsConnectionState> handlers) {
        // Each listener compares with what it was last given.
        auto last = std::make_shared<std::optional<WsConnectionState>>();
        handlers.onData = [last, onData = std::move(handlers.onData)](const WsConnectionState& s) {
          // The attempt count is left out of the comparison: connecting with 1 and then connecting
          // with 2 passes only the first, so a listener's count can lag behind the client's.
          if (*last && (*last)->status == s.status && (*last)->error == s.error) return;
          *last = s;
          if (onData) onData(s);
        };
        return states.listen(std::move(handlers));
      });
}

}  // namespace cashier::detail

namespace cashier {

const Provider<std::shared_ptr<WsClient>> wsClientProvider(
    "wsClientProvider", [](Ref& ref) -> std::shared_ptr<WsClient> {
      const auto config = ref.watch(connectionConfigProvider);
      if (!config || config->demo) return nullptr;
      auto client = std::make_shared<WsClient>(config->wsUrl(), config->cashierDeviceId,
                                               ref.watch(timerFactoryProvider));
      // This only schedules the first attempt, but it publishes the connecting state at once,
      // before the link state provider listens, and the stream does not replay it.
      client->connect();
      // The callback shares ownership, so the client still exists when it is disposed. Disposing
      // also closes its streams, which ends them for their listeners.
      ref.onDispose([client] { client->dispose(); });
      return client;
    });

const StreamProvider<core::WsMessage> wsOrderEventsProvider("wsOrderEventsProvider", [](Ref& ref) {
  return detail::wsTopic(ref, detail::typeBeginsWith("order."));
});

const StreamProvider<core::WsMessage> wsTableEventsProvider("wsTableEventsProvider", [](Ref& ref) {
  return detail::wsTopicOfType(ref, core::WsEventType::tableStatusChanged);
});

const StreamProvider<core::WsMessage> wsPrintStatusProvider("wsPrintStatusProvider", [](Ref& ref) {
  return detail::wsTopicOfType(ref, core::WsEventType::printStatus);
});

const StreamProvider<core::WsMessage> wsSessionEventsProvider(
    "wsSessionEventsProvider",
    [](Ref& ref) { return detail::wsTopic(ref, detail::typeBeginsWith("session.")); });

const StreamProvider<core::WsMessage> wsCashMovementEventsProvider(
    "wsCashMovementEventsProvider",
    [](Ref& ref) { return detail::wsTopic(ref, detail::typeIsOneOf({"cash_movement.recorded"})); });

const StreamProvider<core::WsMessage> wsDeviceEventsProvider(
    "wsDeviceEventsProvider", [](Ref& ref) {
      return detail::wsTopic(ref, detail::typeIsOneOf({"device.connected", "device.disconnected"}));
    });

const StreamProvider<core::WsMessage> wsTenantEventsProvider(
    "wsTenantEventsProvider",
    [](Ref& ref) { return detail::wsTopic(ref, detail::typeIsOneOf({"tenant.dataReset"})); });

// The same messages also reach the order topic, whose prefix they match.
const StreamProvider<core::WsMessage> wsKitchenItemStatusProvider(
    "wsKitchenItemStatusProvider",
    [](Ref& ref) { return detail::wsTopicOfType(ref, core::WsEventType::orderItemStatusChanged); });

const StreamProvider<core::WsMessage> wsFiscalEventsProvider(
    "wsFiscalEventsProvider",
    [](Ref& ref) {
      return detail::wsTopic(ref, detail::typeIsOneOf({"fiscal.blocked", "fiscal.unblocked"}));
    },
    {.autoDispose = true});

const StreamProvider<WsConnectionState> wsConnectionStateProvider(
    "wsConnectionStateProvider", [](Ref& ref) {
      const auto client = ref.watch(wsClientProvider);
      // Without a client there is one default state, disconnected; with one, the provider stays
      // loading until the client publishes its next state.
      if (!client) return Stream<WsConnectionState>::value(WsConnectionState{});
      return detail::distinctWsStates(client->stateStream());
    });

}  // namespace cashier
