#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// One status change in an order's history. The statuses stay the server's
/// texts: the history shows what the server recorded, known to this till or not.
struct OrderStatusEvent {
  std::string id;
  std::string orderId;
  std::optional<std::string> fromStatus;
  std::string toStatus;
  std::optional<int64_t> priority;
  core::DateTime occurredAt;
  std::optional<int64_t> cloudLsn;
  std::optional<std::string> deviceId;
  std::optional<std::string> employeeId;

  static constexpr std::string_view kTypeName = "OrderStatusEvent";
  static constexpr auto fields() {
    using S = OrderStatusEvent;
    namespace r = core::record;
    return core::record::FieldList{
        r::required("id", &S::id),
        r::required("orderId", &S::orderId),
        r::field("fromStatus", &S::fromStatus),
        r::required("toStatus", &S::toStatus),
        r::field("priority", &S::priority),
        r::required("occurredAt", &S::occurredAt),
        r::field("cloudLsn", &S::cloudLsn),
        r::field("deviceId", &S::deviceId),
        r::field("employeeId", &S::employeeId),
    };
  }
  bool operator==(const OrderStatusEvent&) const = default;

  /// Throws core::RecordReadError for a missing required key or a value of
  /// another type.
  static OrderStatusEvent fromJson(const nlohmann::json& j);
};

}  // namespace cashier
