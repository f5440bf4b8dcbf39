/*
 * Reads a kitchen status message into a KitchenItemStatusEvent. fromWire first insists on the
 * three required texts and then fills the other fields leniently through the small readers above
 * it. Those readers return pointers into the payload, so the texts are copied into the event.
 */
#include "core/ws/kitchen_item_status_event.h"

#include <nlohmann/json.hpp>

#include "core/enums/order_enums.h"
#include "core/records/lenient_json.h"

namespace core {
namespace {

using Json = nlohmann::ordered_json;

const Json* find(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

const std::string* nonEmptyText(const Json& j, const char* key) {
  const std::string* s = lenient::textAt(j, key);
  return s && !s->empty() ? s : nullptr;
}

std::optional<std::string> optionalNonEmptyText(const Json& j, const char* key) {
  const std::string* s = nonEmptyText(j, key);
  return s ? std::optional<std::string>(*s) : std::nullopt;
}

// Negative counts are dropped, while 0 is kept as a real count.
std::optional<int64_t> count(const Json& j, const char* key) {
  const auto n = lenient::integerAt(j, key);
  return n && *n >= 0 ? n : std::nullopt;
}

}  // namespace

std::optional<KitchenItemStatusEvent> KitchenItemStatusEvent::fromWire(const WsPayload& payload) {
  if (!payload || !payload->is_object()) return std::nullopt;
  const Json& p = *payload;
  const std::string* orderId = nonEmptyText(p, "orderId");
  const std::string* itemId = nonEmptyText(p, "itemId");
  const std::string* status = nonEmptyText(p, "itemStatus");
  if (!orderId || !itemId || !status) return std::nullopt;

  KitchenItemStatusEvent event;
  event.orderId = *orderId;
  event.itemId = *itemId;
  // The status is normalized here, and isReady relies on that when it compares with kKitchenReady.
  event.itemStatus = normalizeKitchenStatus(*status);
  // An empty name needs no filter, since a missing one leaves the field empty as well.
  if (const std::string* name = lenient::textAt(p, "itemName")) event.itemName = *name;
  event.waiterId = optionalNonEmptyText(p, "waiterId");
  // Unlike the counts below, a negative number is not filtered out.
  event.tableNumber = lenient::integerAt(p, "tableNumber");
  event.orderNumber = optionalNonEmptyText(p, "orderNumber");
  const Json* allReady = find(p, "allFiredReady");
  // The type is tested before get<bool>, which throws on a value that is not a boolean.
  event.allFiredReady = allReady && allReady->is_boolean() && allReady->get<bool>();
  event.readyQuantity = count(p, "readyQuantity");
  event.firedQuantity = count(p, "firedQuantity");
  return event;
}

bool KitchenItemStatusEvent::isReady() const {
  return itemStatus == kKitchenReady;
}

}  // namespace core
