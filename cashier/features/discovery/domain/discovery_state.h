#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/discovery/domain/discovered_server.h"

namespace cashier {

/// Where the setup screen's scan stands.
enum class DiscoveryStatus { idle, scanning, results, error };

/// The setup screen's scan and what it found; starts idle and empty.
struct DiscoveryState {
  DiscoveryStatus status = DiscoveryStatus::idle;
  std::vector<DiscoveredServer> servers;
  std::optional<std::string> error;

  /// The scan's results, without an error.
  [[nodiscard]] DiscoveryState copyWith(std::vector<DiscoveredServer> found) const {
    return DiscoveryState{DiscoveryStatus::results, std::move(found), std::nullopt};
  }

  bool operator==(const DiscoveryState&) const = default;
};

}  // namespace cashier
