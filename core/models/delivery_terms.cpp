#include "core/models/delivery_terms.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/utils/text.h"

namespace core {
namespace {

bool isEmptyOrder(int64_t pieces, double weight) {
  return pieces <= 0 && weight <= 0;
}

/// A settings number: a JSON number, or a text that holds one. Texts spelling
/// no finite number ("abc", "Infinity", "NaN") count as 0, so that a fee can
/// never make an order total that cannot be written.
double lenientNumber(const nlohmann::json& settings, const char* key) {
  const auto it = settings.find(key);
  if (it == settings.end()) return 0;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return 0;
  std::string_view text = trimText(it->get_ref<const std::string&>());
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) {
    return 0;
  }
  return value;
}

}  // namespace

DeliveryQuantityUnit deliveryQuantityUnitFromWire(const nlohmann::json& value) {
  if (!value.is_string()) return DeliveryQuantityUnit::piece;
  return toUpperForMatch(trimText(value.get_ref<const std::string&>())) == "WEIGHT"
             ? DeliveryQuantityUnit::weight
             : DeliveryQuantityUnit::piece;
}

std::string toString(DeliveryQuantityUnit unit) {
  return unit == DeliveryQuantityUnit::weight ? "DeliveryQuantityUnit.weight"
                                              : "DeliveryQuantityUnit.piece";
}

DeliveryTerms DeliveryTerms::fromSettings(const nlohmann::json& settings) {
  DeliveryTerms terms;
  if (!settings.is_object()) return terms;
  terms.deliveryFee = lenientNumber(settings, "deliveryFee");
  terms.freeDeliveryThreshold = lenientNumber(settings, "freeDeliveryThreshold");
  terms.freeDeliveryFromItems = lenientNumber(settings, "freeDeliveryFromItems");
  terms.minOrderAmount = lenientNumber(settings, "minOrderAmount");
  terms.minOrderItems = lenientNumber(settings, "minOrderItems");
  const auto unit = settings.find("deliveryQuantityUnit");
  if (unit != settings.end()) terms.deliveryQuantityUnit = deliveryQuantityUnitFromWire(*unit);
  const auto note = settings.find("deliveryNote");
  if (note != settings.end() && note->is_string()) {
    terms.deliveryNote = note->get<std::string>();
  }
  return terms;
}

double DeliveryTerms::comparedQuantity(int64_t pieces, double weight) const {
  return deliveryQuantityUnit == DeliveryQuantityUnit::weight ? weight
                                                              : static_cast<double>(pieces);
}

double DeliveryTerms::feeFor(bool isDelivery, int64_t pieces, double amount, double weight) const {
  if (!isDelivery || isEmptyOrder(pieces, weight)) return 0;
  if (freeDeliveryThreshold > 0 && amount >= freeDeliveryThreshold) return 0;
  if (freeDeliveryFromItems > 0 && comparedQuantity(pieces, weight) >= freeDeliveryFromItems) {
    return 0;
  }
  return deliveryFee > 0 ? deliveryFee : 0;
}

bool DeliveryTerms::isFreeFor(bool isDelivery, int64_t pieces, double amount, double weight) const {
  return isDelivery && deliveryFee > 0 && !isEmptyOrder(pieces, weight) &&
         feeFor(isDelivery, pieces, amount, weight) == 0;
}

std::optional<DeliveryMinimumShortfall> DeliveryTerms::minimumShortfall(bool isDelivery,
                                                                        int64_t pieces,
                                                                        double amount,
                                                                        double weight) const {
  if (!isDelivery || isEmptyOrder(pieces, weight)) return std::nullopt;
  if (minOrderAmount > 0 && amount < minOrderAmount) {
    return DeliveryMinimumShortfall{true, minOrderAmount, deliveryQuantityUnit};
  }
  if (minOrderItems > 0 && comparedQuantity(pieces, weight) < minOrderItems) {
    return DeliveryMinimumShortfall{false, minOrderItems, deliveryQuantityUnit};
  }
  return std::nullopt;
}

}  // namespace core
