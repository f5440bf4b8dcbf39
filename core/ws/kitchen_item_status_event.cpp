#include "core/ws/kitchen_item_status_event.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/enums/order_enums.h"

namespace core {
namespace {

using Json = nlohmann::ordered_json;

const Json* find(const Json& j, const char* key) {
  const auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

const std::string* text(const Json& j, const char* key) {
  const Json* v = find(j, key);
  return v && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

const std::string* nonEmptyText(const Json& j, const char* key) {
  const std::string* s = text(j, key);
  return s && !s->empty() ? s : nullptr;
}

std::optional<std::string> optionalNonEmptyText(const Json& j, const char* key) {
  const std::string* s = nonEmptyText(j, key);
  return s ? std::optional<std::string>(*s) : std::nullopt;
}

/// A JSON integer (a real such as 4.0 is not one) that fits 64 bits.
std::optional<int64_t> integer(const Json& j, const char* key) {
  const Json* v = find(j, key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  if (v->is_number_unsigned()) {
    const auto u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  return v->get<int64_t>();
}

std::optional<int64_t> count(const Json& j, const char* key) {
  const auto n = integer(j, key);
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
  event.itemStatus = normalizeKitchenStatus(*status);
  if (const std::string* name = text(p, "itemName")) event.itemName = *name;
  event.waiterId = optionalNonEmptyText(p, "waiterId");
  event.tableNumber = integer(p, "tableNumber");
  event.orderNumber = optionalNonEmptyText(p, "orderNumber");
  const Json* allReady = find(p, "allFiredReady");
  event.allFiredReady = allReady && allReady->is_boolean() && allReady->get<bool>();
  event.readyQuantity = count(p, "readyQuantity");
  event.firedQuantity = count(p, "firedQuantity");
  return event;
}

bool KitchenItemStatusEvent::isReady() const {
  return itemStatus == kKitchenReady;
}

}  // namespace core
