/*
 * Forwards JSON and text conversion of the two order-line records to the shared record templates,
 * and decides from weight or quantity whether a line has reached the kitchen.
 */
#include "core/models/order_item.h"

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace core {

CORE_RECORD_JSON_DEFINE(SelectedModifier)

SelectedModifier SelectedModifier::fromJson(const nlohmann::json& j) {
  return record::readRecord<SelectedModifier>(j);
}

nlohmann::ordered_json SelectedModifier::toJson() const {
  return record::writeRecord(*this);
}

std::string SelectedModifier::toString() const {
  return record::toString(*this);
}

CORE_RECORD_JSON_DEFINE(OrderItem)

OrderItem OrderItem::fromJson(const nlohmann::json& j) {
  return record::readRecord<OrderItem>(j);
}

nlohmann::ordered_json OrderItem::toJson() const {
  return record::writeRecord(*this);
}

std::string OrderItem::toString() const {
  return record::toString(*this);
}

bool OrderItem::isFiredToKitchen() const {
  const double w = weight.value_or(0);
  if (w > 0) {
    // A stored firedWeight wins even when it is 0: weight 0.5 with firedQuantity 1 gives false
    // then, but true when firedWeight is none.
    const double fired = firedWeight ? *firedWeight : (firedQuantity >= 1 ? w : 0);
    return fired > 0;
  }
  return firedQuantity >= 1;
}

}  // namespace core
