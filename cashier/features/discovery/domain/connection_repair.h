#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/network/health_info.h"
#include "cashier/features/discovery/domain/discovered_server.h"
#include "core/utils/date_time.h"

namespace cashier {

enum class ConnectionRepairAction { keep, replace, adopt, reconnecting };

struct ConnectionRepairDecision {
  ConnectionRepairAction action = ConnectionRepairAction::reconnecting;
  std::optional<ConnectionConfig> config;  // to keep, or to store instead (keep, replace)
  std::optional<DiscoveredServer> server;  // to offer (adopt)

  bool operator==(const ConnectionRepairDecision&) const = default;
};

/// What to do about the saved connection, given its health answer, the
/// servers a scan found (in scan order) and the health answers of those by
/// base URL. The first rule that applies:
///  1. the saved server answers: keep it;
///  2. the same server answers at a new address and its health answer
///     confirms the saved device id: store the new address;
///  3. the saved connection has no branch: reconnecting;
///  4. another server of the saved branch answers: offer it;
///  5. reconnecting.
/// The saved address never counts as found, a connection made by hand
/// ("unknown") is never repaired, and a server that does not answer is
/// neither taken nor offered.
[[nodiscard]] ConnectionRepairDecision decideSavedConnectionRepair(
    const std::vector<DiscoveredServer>& found, const std::map<std::string, HealthInfo>& pings,
    core::DateTime now, const ConnectionConfig& saved, const HealthInfo& health);

}  // namespace cashier
