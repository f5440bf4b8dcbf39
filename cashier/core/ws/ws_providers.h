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
extern const Provider<std::shared_ptr<WsClient>> wsClientProvider;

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

extern const StreamProvider<core::WsMessage> wsOrderEventsProvider;

extern const StreamProvider<core::WsMessage> wsTableEventsProvider;

extern const StreamProvider<core::WsMessage> wsPrintStatusProvider;

extern const StreamProvider<core::WsMessage> wsSessionEventsProvider;

extern const StreamProvider<core::WsMessage> wsCashMovementEventsProvider;

extern const StreamProvider<core::WsMessage> wsDeviceEventsProvider;

extern const StreamProvider<core::WsMessage> wsTenantEventsProvider;

extern const StreamProvider<core::WsMessage> wsKitchenItemStatusProvider;

extern const StreamProvider<core::WsMessage> wsFiscalEventsProvider;

/// The link's state for the offline banner, the outbox replay and the shift
/// watchdog. Without a client, `disconnected`. With one, nothing until its
/// next state change after listening (consumers read that as disconnected).
extern const StreamProvider<WsConnectionState> wsConnectionStateProvider;

}  // namespace cashier
