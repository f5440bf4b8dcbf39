/*
 * Turns loosely written service mode and kitchen status texts into known values. Both readers trim
 * and upper-case the text before comparing it, and both fall back to a fixed default, so an
 * unknown text gives no error.
 */
#include "core/enums/order_enums.h"

#include <nlohmann/json.hpp>

#include "core/utils/text.h"

namespace core {

ServiceMode serviceModeFromWire(const nlohmann::json& value) {
  if (!value.is_string()) return ServiceMode::restaurant;
  const std::string upper = toUpperForMatch(trimText(value.get_ref<const std::string&>()));
  for (const auto mode : enumValues<ServiceMode>()) {
    // Comparing with the upper-cased text works because the wire texts of ServiceMode are upper
    // case: " bistro " becomes "BISTRO" and matches.
    if (upper == enumWire(mode)) return mode;
  }
  return ServiceMode::restaurant;
}

ServiceMode branchServiceMode(const nlohmann::json& branchSettings) {
  // Checked first because find with a key is meaningful only on an object.
  if (!branchSettings.is_object()) return ServiceMode::restaurant;
  const auto it = branchSettings.find("serviceMode");
  return it == branchSettings.end() ? ServiceMode::restaurant : serviceModeFromWire(*it);
}

std::string normalizeKitchenStatus(std::optional<std::string_view> status) {
  if (!status) return std::string(kKitchenPending);
  // The kitchen sends the canonical texts; only other spellings need the scan.
  if (*status == kKitchenPending || *status == kKitchenCooking || *status == kKitchenReady) {
    return std::string(*status);
  }
  std::string upper = toUpperForMatch(trimText(*status));
  // " cooking " ends up here as "COOKING", while "done" falls through to "PENDING".
  if (upper == kKitchenPending || upper == kKitchenCooking || upper == kKitchenReady) return upper;
  return std::string(kKitchenPending);
}

}  // namespace core
