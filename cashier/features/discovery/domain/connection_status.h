#pragma once

#include <optional>
#include <utility>

#include "cashier/core/config/connection_config.h"
#include "cashier/features/discovery/domain/discovered_server.h"

namespace cashier {

/// What the boot gate shows: a splash, the setup screen, the app shell, or
/// the reconnecting screen (with an offer, or without).
enum class ConnectionPhase { checking, unconfigured, ready, adoptable, reconnecting };

/// Whether the saved server is usable.
struct ConnectionStatus {
  ConnectionPhase phase = ConnectionPhase::checking;
  /// The saved connection the phase speaks of; none while checking and unconfigured.
  std::optional<ConnectionConfig> config;
  /// The server offered for adoption; only while adoptable.
  std::optional<DiscoveredServer> server;

  static ConnectionStatus unconfigured() {
    return {ConnectionPhase::unconfigured, std::nullopt, std::nullopt};
  }
  static ConnectionStatus ready(ConnectionConfig config) {
    return {ConnectionPhase::ready, std::move(config), std::nullopt};
  }
  static ConnectionStatus adoptable(ConnectionConfig config, DiscoveredServer offered) {
    return {ConnectionPhase::adoptable, std::move(config), std::move(offered)};
  }
  static ConnectionStatus reconnecting(ConnectionConfig config) {
    return {ConnectionPhase::reconnecting, std::move(config), std::nullopt};
  }

  bool operator==(const ConnectionStatus&) const = default;
};

}  // namespace cashier
