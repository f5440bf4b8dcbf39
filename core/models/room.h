#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace core {

/// A room (hall) of the floor plan with the prices that apply to its tables
/// unless a table has its own.
struct Room {
  std::string id;
  std::string name;
  std::optional<std::string> description;
  int64_t capacity = 0;
  int64_t displayOrder = 0;
  bool active = true;
  double serviceFeePercent = 0;
  double fixedPrice = 0;
  double hourlyPrice = 0;
  std::optional<std::string> parentRoomId;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "Room";
  static constexpr auto fields() {
    using S = Room;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::field("description", &S::description),
        record::field("capacity", &S::capacity),
        record::field("displayOrder", &S::displayOrder),
        record::field("active", &S::active),
        record::field("serviceFeePercent", &S::serviceFeePercent),
        record::field("fixedPrice", &S::fixedPrice),
        record::field("hourlyPrice", &S::hourlyPrice),
        record::field("parentRoomId", &S::parentRoomId),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  bool operator==(const Room&) const = default;

  static Room fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field, at every depth.
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;
};

}  // namespace core
