#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace core {

/// One product (optionally one variant) that may fill a combo slot.
struct ComboSlotOption {
  std::string id;
  std::string productId;
  std::string productName;
  std::optional<std::string> variantId;
  std::optional<std::string> variantName;
  std::optional<double> unitPrice;
  bool isDefault = false;
  double priceDelta = 0;  // added once per slot when this option fills it
  int64_t sortOrder = 0;

  static constexpr std::string_view kTypeName = "ComboSlotOption";
  static constexpr auto fields() {
    using S = ComboSlotOption;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("productId", &S::productId),
        record::required("productName", &S::productName),
        record::field("variantId", &S::variantId),
        record::field("variantName", &S::variantName),
        record::field("unitPrice", &S::unitPrice),
        record::field("isDefault", &S::isDefault),
        record::field("priceDelta", &S::priceDelta),
        record::field("sortOrder", &S::sortOrder),
    };
  }
  bool operator==(const ComboSlotOption&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(ComboSlotOption);
  static ComboSlotOption fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;

  /// The option's label: "Cola — 0.5 l" with the trimmed variant name, or the
  /// product name alone when there is no variant name worth showing.
  [[nodiscard]] std::string displayName() const;
};

/// One slot of a combo, filled by exactly one of its options.
struct ComboSlot {
  std::string id;
  std::string name;
  int64_t quantity = 1;
  std::optional<double> weight;  // kilograms; a positive weight makes one weighed line
  double sharePercent = 0;
  int64_t sortOrder = 0;
  List<ComboSlotOption> options;

  static constexpr std::string_view kTypeName = "ComboSlot";
  static constexpr auto fields() {
    using S = ComboSlot;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::field("quantity", &S::quantity),
        record::field("weight", &S::weight),
        record::field("sharePercent", &S::sharePercent),
        record::field("sortOrder", &S::sortOrder),
        record::field("options", &S::options),
    };
  }
  bool operator==(const ComboSlot&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(ComboSlot);
  static ComboSlot fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

// Qt code may include this after Qt, whose `slots` keyword is a macro.
#pragma push_macro("slots")
#undef slots

/// A set menu sold at one price; its id is the id of its menu product.
struct Combo {
  std::string id;
  std::string name;
  std::string categoryId;
  double comboPrice = 0;
  std::optional<std::string> description;
  std::optional<std::string> imageUrl;
  int64_t displayOrder = 0;
  std::optional<int64_t> maxPerOrder;  // only a positive value caps an order
  List<ComboSlot> slots;

  static constexpr std::string_view kTypeName = "Combo";
  static constexpr auto fields() {
    using S = Combo;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::required("categoryId", &S::categoryId),
        record::required("comboPrice", &S::comboPrice),
        record::field("description", &S::description),
        record::field("imageUrl", &S::imageUrl),
        record::field("displayOrder", &S::displayOrder),
        record::field("maxPerOrder", &S::maxPerOrder),
        record::field("slots", &S::slots),
    };
  }
  bool operator==(const Combo&) const = default;

  static Combo fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact JSON text the local cache keeps: every field, at every depth.
  [[nodiscard]] std::string toCacheJsonText() const;
  [[nodiscard]] std::string toString() const;

  /// Whether an order already holding `copiesInOrder` copies may take one more.
  [[nodiscard]] bool allowsAnotherCopy(int64_t copiesInOrder) const;
};

#pragma pop_macro("slots")

/// Tells whether the product with the given id can be sold now; the caller
/// decides (the terminal treats products missing from its catalogue as unavailable).
using ProductAvailability = std::function<bool(std::string_view productId)>;

/// The option a slot offers unless the cashier picks another: the first one
/// marked default, else the first one; none for a slot without options.
std::optional<ComboSlotOption> defaultOptionOf(const ComboSlot& slot);

/// Whether the cashier has anything to choose: some slot offers more than one option.
bool hasSubstitutableSlot(const Combo& combo);

/// Whether some option of the slot names an available product.
bool comboSlotAvailable(const ComboSlot& slot, const ProductAvailability& isAvailable);

/// The options of the slot whose products are available, in the slot's order.
List<ComboSlotOption> availableOptionsOf(const ComboSlot& slot,
                                         const ProductAvailability& isAvailable);

/// The name of the first slot that cannot be filled, or none.
std::optional<std::string> unavailableSlotName(const Combo& combo,
                                               const ProductAvailability& isAvailable);

}  // namespace core
