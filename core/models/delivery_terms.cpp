/*
 * Works out what delivery costs an order and which minimum it misses, from terms read out of the
 * settings. Fee and minimum checks share two rules: an order that is not a delivery or is empty
 * gets neither, and quantity limits look at pieces or weight by the configured unit.
 */
#include "core/models/delivery_terms.h"

#include "core/records/record_json.h"

namespace core {
namespace {

bool isEmptyOrder(int64_t pieces, double weight) {
  // Both must be absent: 0 pieces with a weight of 1.5 is still an order.
  return pieces <= 0 && weight <= 0;
}

}  // namespace

DeliveryQuantityUnit deliveryQuantityUnitFromWire(const nlohmann::json& value) {
  // Taking a string reference from another JSON type throws, so the type is tested first.
  if (!value.is_string()) return DeliveryQuantityUnit::piece;
  return enumFromText<DeliveryQuantityUnit>(value.get_ref<const std::string&>(),
                                            TextMatch::trimmedAnyCase)
      .value_or(DeliveryQuantityUnit::piece);
}

std::string toString(DeliveryQuantityUnit unit) {
  return enumText(unit);
}

DeliveryTerms DeliveryTerms::fromSettings(const nlohmann::json& settings) {
  // Every field keeps its default where its value is unusable, so this never fails.
  if (!settings.is_object()) return {};
  return record::readRecord<DeliveryTerms>(settings);
}

double DeliveryTerms::comparedQuantity(int64_t pieces, double weight) const {
  return deliveryQuantityUnit == DeliveryQuantityUnit::weight ? weight
                                                              : static_cast<double>(pieces);
}

double DeliveryTerms::feeFor(bool isDelivery, int64_t pieces, double amount, double weight) const {
  if (!isDelivery || isEmptyOrder(pieces, weight)) return 0;
  // Reaching the limit exactly is enough: a threshold of 50 makes an amount of 50 free. Without
  // the test for > 0, an unset limit of 0 would waive the fee for ordinary orders.
  if (freeDeliveryThreshold > 0 && amount >= freeDeliveryThreshold) return 0;
  if (freeDeliveryFromItems > 0 && comparedQuantity(pieces, weight) >= freeDeliveryFromItems) {
    return 0;
  }
  return deliveryFee > 0 ? deliveryFee : 0;
}

bool DeliveryTerms::isFreeFor(bool isDelivery, int64_t pieces, double amount, double weight) const {
  // A zero from feeFor can also mean no delivery, no configured fee or an empty order, so those
  // are ruled out to leave only a waived fee.
  return isDelivery && deliveryFee > 0 && !isEmptyOrder(pieces, weight) &&
         feeFor(isDelivery, pieces, amount, weight) == 0;
}

std::optional<DeliveryMinimumShortfall> DeliveryTerms::minimumShortfall(bool isDelivery,
                                                                        int64_t pieces,
                                                                        double amount,
                                                                        double weight) const {
  if (!isDelivery || isEmptyOrder(pieces, weight)) return std::nullopt;
  // With minimums of 30 and 5 pieces, an amount of 20 with 2 pieces reports only the 30.
  if (minOrderAmount > 0 && amount < minOrderAmount) {
    return DeliveryMinimumShortfall{true, minOrderAmount, deliveryQuantityUnit};
  }
  if (minOrderItems > 0 && comparedQuantity(pieces, weight) < minOrderItems) {
    return DeliveryMinimumShortfall{false, minOrderItems, deliveryQuantityUnit};
  }
  return std::nullopt;
}

}  // namespace core
