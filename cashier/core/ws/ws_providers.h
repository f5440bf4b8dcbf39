#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ws/ws_client.h"

namespace cashier {

/// The one WebSocket client, made and connected for each saved connection
/// that is not demo mode, and disposed when the connection changes.
inline const auto wsClientProvider = Provider<std::shared_ptr<WsClient>>(
    "wsClientProvider", [](Ref& ref) -> std::shared_ptr<WsClient> {
      const auto config = ref.watch(connectionConfigProvider);
      if (!config || config->demo) return nullptr;
      auto client = std::make_shared<WsClient>(config->wsUrl(), config->cashierDeviceId,
                                               ref.watch(timerFactoryProvider));
      client->connect();
      ref.onDispose([client] { client->dispose(); });
      return client;
    });

namespace detail {

// A topic: the client's messages that `keep` passes; nothing at all without a
// client, so that its listeners stay loading.
template <typename Keep>
Stream<core::WsMessage> wsTopic(Ref& ref, Keep keep) {
  const auto client = ref.watch(wsClientProvider);
  if (!client) return {};
  return client->messages().where(std::move(keep));
}

inline Stream<core::WsMessage> wsTopicOfType(Ref& ref, core::WsEventType type) {
  const auto client = ref.watch(wsClientProvider);
  if (!client) return {};
  return client->messagesOfType(type);
}

inline auto typeIsOneOf(std::initializer_list<std::string_view> types) {
  return [wanted = std::vector<std::string_view>(types)](const core::WsMessage& m) {
    return std::find(wanted.begin(), wanted.end(), m.type) != wanted.end();
  };
}

inline auto typeBeginsWith(std::string_view prefix) {
  return [prefix](const core::WsMessage& m) { return m.type.starts_with(prefix); };
}

// The client's states, each only when its status or error text differs from
// the last one passed on: a new attempt count alone is no news.
Stream<WsConnectionState> distinctWsStates(Stream<WsConnectionState> states);

}  // namespace detail

inline const auto wsOrderEventsProvider = StreamProvider<core::WsMessage>(
    "wsOrderEventsProvider",
    [](Ref& ref) { return detail::wsTopic(ref, detail::typeBeginsWith("order.")); });

inline const auto wsTableEventsProvider = StreamProvider<core::WsMessage>(
    "wsTableEventsProvider",
    [](Ref& ref) { return detail::wsTopicOfType(ref, core::WsEventType::tableStatusChanged); });

inline const auto wsPrintStatusProvider = StreamProvider<core::WsMessage>(
    "wsPrintStatusProvider",
    [](Ref& ref) { return detail::wsTopicOfType(ref, core::WsEventType::printStatus); });

inline const auto wsSessionEventsProvider = StreamProvider<core::WsMessage>(
    "wsSessionEventsProvider",
    [](Ref& ref) { return detail::wsTopic(ref, detail::typeBeginsWith("session.")); });

inline const auto wsCashMovementEventsProvider = StreamProvider<core::WsMessage>(
    "wsCashMovementEventsProvider",
    [](Ref& ref) { return detail::wsTopic(ref, detail::typeIsOneOf({"cash_movement.recorded"})); });

inline const auto wsDeviceEventsProvider =
    StreamProvider<core::WsMessage>("wsDeviceEventsProvider", [](Ref& ref) {
      return detail::wsTopic(ref, detail::typeIsOneOf({"device.connected", "device.disconnected"}));
    });

inline const auto wsTenantEventsProvider = StreamProvider<core::WsMessage>(
    "wsTenantEventsProvider",
    [](Ref& ref) { return detail::wsTopic(ref, detail::typeIsOneOf({"tenant.dataReset"})); });

inline const auto wsKitchenItemStatusProvider = StreamProvider<core::WsMessage>(
    "wsKitchenItemStatusProvider",
    [](Ref& ref) { return detail::wsTopicOfType(ref, core::WsEventType::orderItemStatusChanged); });

inline const auto wsFiscalEventsProvider = StreamProvider<core::WsMessage>(
    "wsFiscalEventsProvider",
    [](Ref& ref) {
      return detail::wsTopic(ref, detail::typeIsOneOf({"fiscal.blocked", "fiscal.unblocked"}));
    },
    {.autoDispose = true});

/// The link's state for the offline banner, the outbox replay and the shift
/// watchdog. Without a client, `disconnected`. With one, nothing until its
/// next state change after listening (consumers read that as disconnected).
inline const auto wsConnectionStateProvider =
    StreamProvider<WsConnectionState>("wsConnectionStateProvider", [](Ref& ref) {
      const auto client = ref.watch(wsClientProvider);
      if (!client) return Stream<WsConnectionState>::value(WsConnectionState{});
      return detail::distinctWsStates(client->stateStream());
    });

}  // namespace cashier
