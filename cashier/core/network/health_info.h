#pragma once

#include <optional>
#include <string>

namespace cashier {

/// What a server's health check said.
struct HealthInfo {
  bool reachable = false;
  std::optional<std::string> deviceId;  // the device id the server reported

  static HealthInfo unreachable() { return {}; }
  bool operator==(const HealthInfo&) const = default;
};

}  // namespace cashier
