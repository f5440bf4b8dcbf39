#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/records/record.h"

namespace core {

/// One table of the floor plan with its live occupancy and its own prices,
/// which take precedence over its room's where set.
struct RestaurantTable {
  std::string id;
  std::string deviceId;
  std::optional<std::string> roomId;
  int64_t number = 0;
  std::optional<std::string> label;
  std::string section;
  int64_t capacity = 0;
  TableStatus status = TableStatus::free;
  std::optional<int64_t> currentGuests;
  std::optional<std::string> currentOrderId;
  std::optional<std::string> waiterName;
  std::optional<DateTime> occupiedAt;
  std::optional<double> serviceFeePercent;
  std::optional<double> fixedPrice;
  std::optional<double> hourlyPrice;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "RestaurantTable";
  static constexpr auto fields() {
    using S = RestaurantTable;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("deviceId", &S::deviceId),
        record::field("roomId", &S::roomId),
        record::required("number", &S::number),
        record::field("label", &S::label),
        record::required("section", &S::section),
        record::required("capacity", &S::capacity),
        record::field("status", &S::status),
        record::field("currentGuests", &S::currentGuests),
        record::field("currentOrderId", &S::currentOrderId),
        record::field("waiterName", &S::waiterName),
        record::field("occupiedAt", &S::occupiedAt),
        record::field("serviceFeePercent", &S::serviceFeePercent),
        record::field("fixedPrice", &S::fixedPrice),
        record::field("hourlyPrice", &S::hourlyPrice),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  bool operator==(const RestaurantTable&) const = default;

  static RestaurantTable fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field, at every depth.
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;

  /// The name printed on receipts and shown in order windows: the trimmed
  /// label, or "Stol " and the number.
  [[nodiscard]] std::string placeName() const;
  /// The title of the table's card: the trimmed label, or the number alone.
  [[nodiscard]] std::string displayName() const;
};

/// The font size of a table card's title: numbered titles keep `baseSize`,
/// named ones get two thirds of it so that they fit.
double tableTitleFontSize(std::string_view title, double baseSize);

}  // namespace core
