#pragma once

#include <string_view>

#include "cashier/features/discovery/domain/discovered_server.h"

namespace cashier {

/// Where a server's claim about itself came from; each names its URL key.
enum class ClaimSource {
  udpAnswer,  // "baseUrl"
  qrCode,     // "url"
};

/// Reads a claim: a JSON object in strict UTF-8 with a non-empty URL, a
/// non-empty "deviceId" and a "branchId" that is a text, null or absent.
/// The URL must be http or https with a host: it decides where every request
/// goes. Anything else throws core::RecordReadError.
[[nodiscard]] DiscoveredServer readServerClaim(std::string_view text, ClaimSource source);

}  // namespace cashier
