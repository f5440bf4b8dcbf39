#include "cashier/features/discovery/domain/connection_repair.h"

#include <algorithm>

namespace cashier {

ConnectionRepairDecision decideSavedConnectionRepair(const std::vector<DiscoveredServer>& found,
                                                     const std::map<std::string, HealthInfo>& pings,
                                                     core::DateTime now,
                                                     const ConnectionConfig& saved,
                                                     const HealthInfo& health) {
  using Action = ConnectionRepairAction;
  if (health.reachable) return {Action::keep, saved, std::nullopt};

  const auto answerOf = [&](const DiscoveredServer& s) -> const HealthInfo* {
    const auto it = pings.find(s.baseUrl);
    return it != pings.end() && it->second.reachable ? &it->second : nullptr;
  };
  const auto elsewhere = [&](const DiscoveredServer& s) { return s.baseUrl != saved.baseUrl; };

  if (saved.serverDeviceId != kUnknownDeviceId) {
    // Anyone on the network can claim the saved id: the server at the new
    // address must confirm it before the till's traffic moves there.
    const auto moved = std::find_if(found.begin(), found.end(), [&](const DiscoveredServer& s) {
      const HealthInfo* answer = answerOf(s);
      return elsewhere(s) && s.deviceId == saved.serverDeviceId && answer != nullptr &&
             answer->deviceId == saved.serverDeviceId;
    });
    if (moved != found.end()) {
      ConnectionConfig repaired{moved->baseUrl,
                                saved.serverDeviceId,
                                moved->branchId.value_or(saved.branchId),
                                saved.cashierDeviceId,
                                now,
                                false};
      return {Action::replace, std::move(repaired), std::nullopt};
    }
  }

  if (saved.branchId.empty()) return {Action::reconnecting, std::nullopt, std::nullopt};

  const auto sibling = std::find_if(found.begin(), found.end(), [&](const DiscoveredServer& s) {
    return elsewhere(s) && s.deviceId != saved.serverDeviceId && s.branchId == saved.branchId &&
           answerOf(s) != nullptr;
  });
  if (sibling != found.end()) return {Action::adopt, std::nullopt, *sibling};
  return {Action::reconnecting, std::nullopt, std::nullopt};
}

}  // namespace cashier
