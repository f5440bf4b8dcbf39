#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The edit lock of an order as the server granted or renewed it.
struct OrderLockInfo {
  std::string orderId;
  std::string deviceId;
  std::optional<std::string> employeeId;
  core::DateTime acquiredAt;
  core::DateTime expiresAt;
  core::DateTime lastHeartbeatAt;

  static constexpr std::string_view kTypeName = "OrderLockInfo";
  static constexpr auto fields() {
    using S = OrderLockInfo;
    namespace r = core::record;
    return core::record::FieldList{
        r::required("orderId", &S::orderId),
        r::required("deviceId", &S::deviceId),
        r::field("employeeId", &S::employeeId),
        r::required("acquiredAt", &S::acquiredAt),
        r::required("expiresAt", &S::expiresAt),
        r::required("lastHeartbeatAt", &S::lastHeartbeatAt),
    };
  }
  bool operator==(const OrderLockInfo&) const = default;

  /// Every key is required, "employeeId" too, though it may be null. Throws
  /// core::RecordReadError for a missing key or a value of another type.
  static OrderLockInfo fromJson(const nlohmann::json& j);
};

}  // namespace cashier
