#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace core {

/// One choice of a modifier group, with its price.
struct ModifierOption {
  std::string id;
  std::string name;
  std::optional<std::string> nameEn;
  std::optional<std::string> nameRu;
  double price = 0;
  bool isAvailable = true;
  bool isDefault = false;

  static constexpr std::string_view kTypeName = "ModifierOption";
  static constexpr auto fields() {
    using S = ModifierOption;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::field("nameEn", &S::nameEn),
        record::field("nameRu", &S::nameRu),
        record::field("price", &S::price),
        record::field("isAvailable", &S::isAvailable),
        record::field("isDefault", &S::isDefault),
    };
  }
  bool operator==(const ModifierOption&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(ModifierOption);
  static ModifierOption fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

/// A group of choices offered when a product is added, with the rule by which
/// options are picked ("single" replaces, anything else toggles up to a limit).
struct ModifierGroup {
  static constexpr std::string_view kSingle = "single";
  static constexpr std::string_view kMultiple = "multiple";

  std::string id;
  std::string name;
  std::optional<std::string> nameEn;
  std::optional<std::string> nameRu;
  std::string type = std::string(kSingle);  // free text, not an enumeration
  bool required = false;
  std::optional<int64_t> maxSelection;
  List<ModifierOption> options;

  static constexpr std::string_view kTypeName = "ModifierGroup";
  static constexpr auto fields() {
    using S = ModifierGroup;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::field("nameEn", &S::nameEn),
        record::field("nameRu", &S::nameRu),
        record::field("type", &S::type),
        record::field("required", &S::required),
        record::field("maxSelection", &S::maxSelection),
        record::required("options", &S::options),
    };
  }
  bool operator==(const ModifierGroup&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(ModifierGroup);
  static ModifierGroup fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;

  // The selection rules of the modifier dialog. A selection is the list of
  // chosen option ids of this group, in the order they were chosen.

  /// The ids of the options marked as default, in list order.
  [[nodiscard]] std::vector<std::string> defaultSelection() const;
  /// The selection after the cashier taps `optionId`. An unknown or
  /// unavailable option changes nothing; a "single" group takes the tapped
  /// option alone; any other group toggles it, adding only below `maxSelection`.
  [[nodiscard]] std::vector<std::string> selectionAfterTap(std::vector<std::string> selection,
                                                           std::string_view optionId) const;
  /// Whether the selection lets the dialog be confirmed: a required group
  /// needs at least one option.
  [[nodiscard]] bool isSatisfiedBy(const std::vector<std::string>& selection) const;
};

}  // namespace core
