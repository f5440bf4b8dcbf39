/*
 * Declares the customer record and the field list that links each JSON key to a member. The
 * conversion methods work from that list, so a member missing from it would be neither read nor
 * written.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace core {

/// A guest known to the branch, with contact and visit statistics.
struct Customer {
  std::string id;
  std::string name;
  // Optional, so a customer without a phone stays distinct from one whose phone is an empty text.
  std::optional<std::string> phone;
  std::optional<std::string> email;
  std::optional<std::string> address;
  std::optional<std::string> notes;
  int64_t visitCount = 0;
  double totalSpent = 0;
  std::optional<std::string> customerGroup;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "Customer";
  static constexpr auto fields() {
    using S = Customer;
    // Identity, name and the two change times are required; the other keys go through field()
    // instead.
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::field("phone", &S::phone),
        record::field("email", &S::email),
        record::field("address", &S::address),
        record::field("notes", &S::notes),
        record::field("visitCount", &S::visitCount),
        record::field("totalSpent", &S::totalSpent),
        record::field("customerGroup", &S::customerGroup),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  // Compares every member, syncedAt included, so two copies that differ only in sync time are not
  // equal.
  bool operator==(const Customer&) const = default;

  static Customer fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field, at every depth.
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;
};

}  // namespace core
