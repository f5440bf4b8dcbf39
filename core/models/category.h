#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace core {

/// One menu category as the server sends it and the local cache keeps it.
struct Category {
  std::string id;
  std::string deviceId;
  std::string name;
  std::optional<std::string> nameEn;
  std::optional<std::string> nameRu;
  std::optional<std::string> icon;
  std::optional<std::string> image;
  std::optional<int64_t> sortOrder;
  bool isActive = true;
  DateTime createdAt;
  DateTime updatedAt;
  std::optional<DateTime> syncedAt;

  static constexpr std::string_view kTypeName = "Category";
  static constexpr auto fields() {
    using S = Category;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("deviceId", &S::deviceId),
        record::required("name", &S::name),
        record::field("nameEn", &S::nameEn),
        record::field("nameRu", &S::nameRu),
        record::field("icon", &S::icon),
        record::field("image", &S::image),
        record::field("sortOrder", &S::sortOrder),
        record::field("isActive", &S::isActive),
        record::required("createdAt", &S::createdAt),
        record::required("updatedAt", &S::updatedAt),
        record::field("syncedAt", &S::syncedAt),
    };
  }
  bool operator==(const Category&) const = default;

  static Category fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field, at every depth.
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;
};

}  // namespace core
