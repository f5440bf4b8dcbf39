/*
 * Holds an order line and its chosen modifiers as plain values, each type with a constexpr list
 * that ties JSON keys to members. Prices, totals and kitchen progress are separate stored members:
 * nothing here recomputes one from another, so code that changes a quantity, a weight or the
 * modifiers must keep the dependent members in step. Optional members keep an absent value apart
 * from zero or false, and the kitchen check relies on that for the fired weight.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/records/record.h"

namespace core {

/// One modifier option chosen on an order line.
struct SelectedModifier {
  std::string groupId;
  std::string groupName;
  std::string optionId;
  std::string optionName;
  double price = 0;

  static constexpr std::string_view kTypeName = "SelectedModifier";
  // Each entry pairs a JSON key with a member pointer. A member added to the struct but not listed
  // here still counts in operator== though this list does not know it.
  static constexpr auto fields() {
    using S = SelectedModifier;
    return core::record::FieldList{
        record::required("groupId", &S::groupId),   record::required("groupName", &S::groupName),
        record::required("optionId", &S::optionId), record::required("optionName", &S::optionName),
        record::field("price", &S::price),
    };
  }
  // Doubles are compared exactly, so prices of 0.1 + 0.2 and 0.3 make two modifiers unequal.
  bool operator==(const SelectedModifier&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(SelectedModifier);
  static SelectedModifier fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

/// One line of an order: a product, variant or combo component with its
/// price, quantity or weight, modifiers and kitchen progress.
struct OrderItem {
  std::string id;
  std::string productId;
  std::string productName;
  double unitPrice = 0;
  int64_t quantity = 0;
  double totalPrice = 0;
  std::optional<std::string> note;
  std::optional<std::string> marking;
  std::optional<ProductType> productType;
  std::optional<std::string> comboId;
  std::optional<std::string> comboInstanceId;
  std::optional<std::string> comboName;
  std::optional<std::string> comboSlotId;
  std::optional<double> listPrice;
  std::optional<std::string> variantId;
  std::optional<std::string> variantName;
  std::optional<bool> isWeighted;
  std::optional<double> pricePerKg;
  // Above 0 it makes isFiredToKitchen judge the line by weight; none, 0 or a negative value leaves
  // the decision to firedQuantity. The isWeighted flag plays no part there.
  std::optional<double> weight;
  std::optional<DateTime> weighedAt;
  bool pendingWeigh = false;
  std::optional<int64_t> orderedQuantity;
  List<SelectedModifier> modifiers;
  double modifiersTotal = 0;
  // On a line with a positive weight this counts only while firedWeight is none.
  int64_t firedQuantity = 0;
  // None and 0 differ: with weight 1.2 and firedQuantity 1, none counts the full 1.2 as fired,
  // while 0 means nothing was.
  std::optional<double> firedWeight;
  int64_t readyQuantity = 0;
  bool takeaway = false;
  std::optional<int64_t> guestNo;
  std::optional<std::string> itemStatus;
  std::optional<DateTime> createdAt;

  static constexpr std::string_view kTypeName = "OrderItem";
  static constexpr auto fields() {
    using S = OrderItem;
    // The first six entries are required, the rest are plain fields. The strings are the JSON
    // names, so changing one changes the format, while renaming a member does not.
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("productId", &S::productId),
        record::required("productName", &S::productName),
        record::required("unitPrice", &S::unitPrice),
        record::required("quantity", &S::quantity),
        record::required("totalPrice", &S::totalPrice),
        record::field("note", &S::note),
        record::field("marking", &S::marking),
        record::field("productType", &S::productType),
        record::field("comboId", &S::comboId),
        record::field("comboInstanceId", &S::comboInstanceId),
        record::field("comboName", &S::comboName),
        record::field("comboSlotId", &S::comboSlotId),
        record::field("listPrice", &S::listPrice),
        record::field("variantId", &S::variantId),
        record::field("variantName", &S::variantName),
        record::field("isWeighted", &S::isWeighted),
        record::field("pricePerKg", &S::pricePerKg),
        record::field("weight", &S::weight),
        record::field("weighedAt", &S::weighedAt),
        record::field("pendingWeigh", &S::pendingWeigh),
        record::field("orderedQuantity", &S::orderedQuantity),
        record::field("modifiers", &S::modifiers),
        record::field("modifiersTotal", &S::modifiersTotal),
        record::field("firedQuantity", &S::firedQuantity),
        record::field("firedWeight", &S::firedWeight),
        record::field("readyQuantity", &S::readyQuantity),
        record::field("takeaway", &S::takeaway),
        record::field("guestNo", &S::guestNo),
        record::field("itemStatus", &S::itemStatus),
        record::field("createdAt", &S::createdAt),
    };
  }
  // Kitchen progress and times are compared too, so two otherwise equal lines differ once only one
  // of them has been fired.
  bool operator==(const OrderItem&) const = default;

  CORE_RECORD_JSON_OUT_OF_LINE(OrderItem);
  static OrderItem fromJson(const nlohmann::json& j);
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;

  /// Whether the kitchen has received at least part of the line: a weighed
  /// line by its fired weight, any other line by a fired quantity of at least 1.
  [[nodiscard]] bool isFiredToKitchen() const;
};

}  // namespace core
