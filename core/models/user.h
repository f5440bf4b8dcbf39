#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/records/record.h"

namespace core {

/// One employee of the branch with the permission keys they hold. The PIN
/// fields travel as the server sends them but never appear in the text form,
/// so a logged user cannot leak them.
struct User {
  std::string id;
  std::string deviceId;
  std::string name;
  UserRole role = UserRole::cashier;
  std::string pin;
  std::optional<std::string> pinHash;
  std::optional<std::string> pinLookup;
  std::optional<DateTime> pinUpdatedAt;
  std::optional<std::string> avatar;
  bool isActive = true;
  List<std::string> permissions;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "User";
  static constexpr auto fields() {
    using S = User;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("deviceId", &S::deviceId),
        record::required("name", &S::name),
        record::required("role", &S::role),
        record::required("pin", &S::pin, record::kNotInText),
        record::field("pinHash", &S::pinHash, record::kNotInText),
        record::field("pinLookup", &S::pinLookup, record::kNotInText),
        record::field("pinUpdatedAt", &S::pinUpdatedAt),
        record::field("avatar", &S::avatar),
        record::field("isActive", &S::isActive),
        record::field("permissions", &S::permissions),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  bool operator==(const User&) const = default;

  static User fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field, at every depth.
  [[nodiscard]] std::string toCacheJsonText() const;
  /// "User(...)" without `pin`, `pinHash` and `pinLookup`.
  [[nodiscard]] std::string toString() const;

  /// The one permission test of the till: whether `key` is among the user's
  /// permissions, as exact text. The role grants nothing by itself.
  [[nodiscard]] bool hasPermission(std::string_view key) const;
};

}  // namespace core
