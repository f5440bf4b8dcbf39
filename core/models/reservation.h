#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/models/order_item.h"

namespace core {

/// A booking of one or more tables for a guest at a day and a wall-clock time,
/// with its duration, deposit and pre-ordered lines.
struct Reservation {
  std::string id;
  std::string deviceId;
  std::string customerName;
  std::string customerPhone;
  std::optional<std::string> customerEmail;
  DateTime date;     // the calendar day
  std::string time;  // "HH:mm"
  int64_t guestCount = 0;
  List<std::string> tableIds;
  int64_t durationMinutes = 120;
  std::optional<std::string> note;
  double depositAmount = 0;
  std::string status = "pending";  // a plain text; see reservation_rules.h
  List<OrderItem> preOrderItems;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "Reservation";
  static constexpr auto fields() {
    using S = Reservation;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("deviceId", &S::deviceId),
        record::required("customerName", &S::customerName),
        record::required("customerPhone", &S::customerPhone),
        record::field("customerEmail", &S::customerEmail),
        record::required("date", &S::date),
        record::required("time", &S::time),
        record::required("guestCount", &S::guestCount),
        record::field("tableIds", &S::tableIds),
        record::field("durationMinutes", &S::durationMinutes),
        record::field("note", &S::note),
        record::field("depositAmount", &S::depositAmount),
        record::field("status", &S::status),
        record::field("preOrderItems", &S::preOrderItems),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  bool operator==(const Reservation&) const = default;

  static Reservation fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field, at every depth.
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;

  /// The local start: the day of `date` in its own zone at the hours and
  /// minutes of `time`, carried over like calendar arithmetic (25:00 is 01:00
  /// of the next day). A `time` that is not hours ":" minutes gives midnight.
  [[nodiscard]] DateTime reservedAt() const;
};

}  // namespace core
