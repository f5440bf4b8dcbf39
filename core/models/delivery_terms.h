#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace core {

/// Whether the delivery quantity conditions count pieces or kilograms.
enum class DeliveryQuantityUnit { piece, weight };

template <>
struct EnumTraits<DeliveryQuantityUnit> {
  static constexpr std::string_view kTypeName = "DeliveryQuantityUnit";
  static constexpr std::array<std::string_view, 2> kNames{"piece", "weight"};
  static constexpr std::array<std::string_view, 2> kWire{"PIECE", "WEIGHT"};
};

/// `weight` exactly for a text that is "WEIGHT" once trimmed and upper-cased;
/// `piece` for anything else, no value included.
[[nodiscard]] DeliveryQuantityUnit deliveryQuantityUnitFromWire(const nlohmann::json& value);
/// The text form for logs: "DeliveryQuantityUnit.weight".
[[nodiscard]] std::string toString(DeliveryQuantityUnit unit);

/// A delivery minimum that an order does not meet.
struct DeliveryMinimumShortfall {
  bool byAmount = false;  // false: short by quantity
  double minimum = 0;     // the unmet `minOrderAmount` or `minOrderItems`
  DeliveryQuantityUnit unit = DeliveryQuantityUnit::piece;

  bool operator==(const DeliveryMinimumShortfall&) const = default;
};

/// The branch's delivery conditions, built from its settings each time they
/// are needed. A fee, threshold or minimum of 0 or less means none.
///
/// The order functions take whether the order is a delivery order, its pieces
/// (the sum of its line quantities), its amount (subtotal less the order
/// discount) and its weight in kilograms; the quantity conditions compare the
/// weight when the unit is `weight`, the pieces otherwise.
struct DeliveryTerms {
  double deliveryFee = 0;
  double freeDeliveryThreshold = 0;
  double freeDeliveryFromItems = 0;
  double minOrderAmount = 0;
  double minOrderItems = 0;
  DeliveryQuantityUnit deliveryQuantityUnit = DeliveryQuantityUnit::piece;
  std::optional<std::string> deliveryNote;

  static constexpr std::string_view kTypeName = "DeliveryTerms";
  static constexpr auto fields() {
    using S = DeliveryTerms;
    constexpr auto amount = record::keptIfUnusable(record::numberOrNumberText);
    return core::record::FieldList{
        record::field("deliveryFee", &S::deliveryFee).reading(amount),
        record::field("freeDeliveryThreshold", &S::freeDeliveryThreshold).reading(amount),
        record::field("freeDeliveryFromItems", &S::freeDeliveryFromItems).reading(amount),
        record::field("minOrderAmount", &S::minOrderAmount).reading(amount),
        record::field("minOrderItems", &S::minOrderItems).reading(amount),
        record::field("deliveryQuantityUnit", &S::deliveryQuantityUnit)
            .reading(record::keptIfUnusable(record::enumOrDefault(TextMatch::trimmedAnyCase))),
        record::field("deliveryNote", &S::deliveryNote).reading(record::keptIfUnusable()),
    };
  }
  bool operator==(const DeliveryTerms&) const = default;

  /// Reads leniently: each amount from a JSON number, or from a text holding a
  /// finite number, else 0; the unit by `deliveryQuantityUnitFromWire`; the
  /// note when it is a text. Never fails.
  [[nodiscard]] static DeliveryTerms fromSettings(const nlohmann::json& settings);

  [[nodiscard]] double feeFor(bool isDelivery, int64_t pieces, double amount, double weight) const;
  /// A fee is configured but this delivery order earns free delivery.
  [[nodiscard]] bool isFreeFor(bool isDelivery, int64_t pieces, double amount, double weight) const;
  /// The amount minimum is reported before the quantity minimum.
  [[nodiscard]] std::optional<DeliveryMinimumShortfall> minimumShortfall(bool isDelivery,
                                                                         int64_t pieces,
                                                                         double amount,
                                                                         double weight) const;

 private:
  [[nodiscard]] double comparedQuantity(int64_t pieces, double weight) const;
};

}  // namespace core
