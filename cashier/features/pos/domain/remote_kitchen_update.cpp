/*
 * Applies a kitchen event to a copy of the open order and returns that copy with its version, or
 * none when there is nothing to apply. remoteKitchenUpdate picks the handler by event type:
 * lineUpdate changes one line and passes the version through, statusUpdate changes the order's
 * status and may raise the version. The order passed in is left as it was, so the caller has to
 * take over the result.
 */
#include "cashier/features/pos/domain/remote_kitchen_update.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/enums/order_enums.h"
#include "core/records/lenient_json.h"
#include "core/ws/kitchen_item_status_event.h"

namespace cashier {

namespace {

std::optional<VersionedOrder> lineUpdate(const core::Order& order, const core::WsPayload& payload,
                                         int64_t version) {
  const auto event = core::KitchenItemStatusEvent::fromWire(payload);
  if (!event || event->orderId != order.id) return std::nullopt;
  std::vector<core::OrderItem> lines = order.items.items();
  const auto line = std::find_if(lines.begin(), lines.end(), [&](const core::OrderItem& item) {
    return item.id == event->itemId;
  });
  if (line == lines.end()) return std::nullopt;
  // An event without a ready quantity leaves the line's own count in place.
  const int64_t ready = event->readyQuantity.value_or(line->readyQuantity);
  if (line->itemStatus == event->itemStatus && ready == line->readyQuantity) return std::nullopt;
  line->itemStatus = event->itemStatus;
  line->readyQuantity = ready;
  core::Order next = order;
  next.items = std::move(lines);
  return VersionedOrder{std::move(next), version};
}

std::optional<VersionedOrder> statusUpdate(const core::Order& order, const core::WsPayload& payload,
                                           int64_t version) {
  if (!payload || !payload->is_object()) return std::nullopt;
  const nlohmann::ordered_json& p = *payload;
  const std::string* orderId = core::lenient::textAt(p, "orderId");
  if (!orderId || *orderId != order.id) return std::nullopt;
  const std::string* toStatus = core::lenient::textAt(p, "toStatus");
  const auto status = toStatus ? core::enumFromWire<core::OrderStatus>(*toStatus) : std::nullopt;
  // A missing or unknown status ends here as well as the two closing ones.
  if (!status || *status == core::OrderStatus::completed ||
      *status == core::OrderStatus::cancelled) {
    return std::nullopt;
  }
  // With version 7 held, an event of version 5 or of none keeps 7 and one of version 9 gives 9.
  const int64_t nextVersion =
      std::max(core::lenient::integerAt(p, "version").value_or(version), version);
  // The same status with a higher version still counts as a change, so that the counter is carried
  // on.
  if (*status == order.status && nextVersion == version) return std::nullopt;
  core::Order next = order;
  next.status = *status;
  return VersionedOrder{std::move(next), nextVersion};
}

}  // namespace

std::optional<VersionedOrder> remoteKitchenUpdate(const std::optional<core::Order>& order,
                                                  const core::WsPayload& payload,
                                                  int64_t currentVersion,
                                                  std::string_view eventType) {
  if (!order) return std::nullopt;
  if (eventType == "order.itemStatusChanged") return lineUpdate(*order, payload, currentVersion);
  if (eventType == "order.statusChanged") return statusUpdate(*order, payload, currentVersion);
  return std::nullopt;
}

}  // namespace cashier
