#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/enums/order_enums.h"
#include "core/records/record.h"

namespace core {

/// A discount as entered in the discount dialog. Written only: the till never
/// reads one from JSON.
struct Discount {
  std::string id;
  /// "10%" for a percentage, the amount's money text with the currency code
  /// for a fixed discount.
  std::string name;
  DiscountType type = DiscountType::percentage;
  double value = 0;  // the percentage, or the amount
  bool requiresApproval = false;
  std::optional<std::string> promoCode;
  bool isActive = true;

  static constexpr std::string_view kTypeName = "Discount";
  static constexpr auto fields() {
    using S = Discount;
    return core::record::FieldList{
        record::required("id", &S::id),
        record::required("name", &S::name),
        record::required("type", &S::type),
        record::required("value", &S::value),
        record::required("requiresApproval", &S::requiresApproval),
        record::field("promoCode", &S::promoCode),
        record::required("isActive", &S::isActive),
    };
  }
  bool operator==(const Discount&) const = default;

  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

/// A discount with the money it takes off, as the discount dialog returns it;
/// the manager approval step copies it with `approvedBy` set.
struct AppliedDiscount {
  Discount discount;
  double discountAmount = 0;
  std::optional<std::string> approvedBy;
  std::optional<std::string> promoCode;

  static constexpr std::string_view kTypeName = "AppliedDiscount";
  static constexpr auto fields() {
    using S = AppliedDiscount;
    return core::record::FieldList{
        record::required("discount", &S::discount),
        record::required("discountAmount", &S::discountAmount),
        record::field("approvedBy", &S::approvedBy),
        record::field("promoCode", &S::promoCode),
    };
  }
  bool operator==(const AppliedDiscount&) const = default;

  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toString() const;
};

}  // namespace core
