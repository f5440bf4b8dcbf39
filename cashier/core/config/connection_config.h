#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The saved link to the branch server, and this till's own device id. Its
/// JSON form is also what the secure store keeps under "connection_config".
struct ConnectionConfig {
  std::string baseUrl;  // scheme, host and port; "demo://local" in demo mode
  std::string serverDeviceId;
  std::string branchId;  // may be empty
  std::string cashierDeviceId;
  std::optional<core::DateTime> lastSeenAt;  // when the till last reached the server
  bool demo = false;

  static constexpr std::string_view kTypeName = "ConnectionConfig";
  static constexpr auto fields() {
    using S = ConnectionConfig;
    namespace r = core::record;
    return core::record::FieldList{
        r::required("baseUrl", &S::baseUrl),
        r::required("serverDeviceId", &S::serverDeviceId),
        r::required("branchId", &S::branchId),
        r::required("cashierDeviceId", &S::cashierDeviceId),
        r::field("lastSeenAt", &S::lastSeenAt).leftOutWhenNone(),
        r::field("demo", &S::demo).leftOutWhenFalse(),
    };
  }
  bool operator==(const ConnectionConfig&) const = default;

  /// The link of demo mode, answered in memory.
  static ConnectionConfig demoConnection(std::string cashierDeviceId);

  /// The base URL of the REST interface: `baseUrl` + "/api/v1/pos".
  [[nodiscard]] std::string apiBase() const;
  /// "wss" for an "https" base URL, "ws" otherwise, then the base URL's
  /// authority exactly as written, then "/ws"; any path is dropped.
  [[nodiscard]] std::string wsUrl() const;

  [[nodiscard]] ConnectionConfig copyWith(std::string newBranchId) const;

  /// Reading fails (core::RecordReadError) when one of the four texts is
  /// missing, a value has another type, or "lastSeenAt" is not a date-time.
  static ConnectionConfig fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  static ConnectionConfig decode(std::string_view text);
  [[nodiscard]] std::string encode() const;
  [[nodiscard]] std::string toString() const;
};

}  // namespace cashier
