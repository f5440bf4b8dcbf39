#pragma once

#include <optional>
#include <string>

namespace cashier {

/// Where the till's WebSocket link stands.
enum class WsConnectionStatus { disconnected, connecting, connected, error };

/// The link's status with the text of the last connection error and the
/// client's attempt counter when the state was made. The default value is the
/// state of a client that does not exist.
struct WsConnectionState {
  WsConnectionStatus status = WsConnectionStatus::disconnected;
  std::optional<std::string> error;
  int reconnectAttempts = 0;

  /// Another status (and attempt count when given), the error text kept.
  [[nodiscard]] WsConnectionState copyWith(WsConnectionStatus newStatus,
                                           std::optional<int> attempts = std::nullopt) const {
    return {newStatus, error, attempts.value_or(reconnectAttempts)};
  }

  friend bool operator==(const WsConnectionState&, const WsConnectionState&) = default;
};

}  // namespace cashier
