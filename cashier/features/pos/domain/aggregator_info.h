#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The delivery platform's side of an order: its number there and the courier.
struct AggregatorInfo {
  std::string orderId;
  std::string externalId;  // the order's number on the platform
  std::optional<std::string> courierPhone;
  std::optional<core::DateTime> courierArrivalAt;  // local time

  static constexpr std::string_view kTypeName = "AggregatorInfo";
  static constexpr auto fields() {
    using S = AggregatorInfo;
    namespace r = core::record;
    return core::record::FieldList{
        r::required("orderId", &S::orderId),
        r::required("externalId", &S::externalId),
        r::field("courierPhone", &S::courierPhone),
        r::field("courierArrivalAt", &S::courierArrivalAt),
    };
  }
  bool operator==(const AggregatorInfo&) const = default;

  /// Throws core::RecordReadError when "orderId", "source" or "externalId" is
  /// missing or no text, or a value has the wrong type.
  static AggregatorInfo fromJson(const nlohmann::json& j);
};

}  // namespace cashier
