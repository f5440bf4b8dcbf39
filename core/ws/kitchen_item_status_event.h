#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ws/ws_message.h"

namespace core {

/// The kitchen's progress on one order line, read from the payload of an
/// "order.itemStatusChanged" envelope. Read by hand: it takes only JSON
/// integers (4.0 is none) and only non-empty texts, which no field rule reads.
struct KitchenItemStatusEvent {
  std::string orderId;
  std::string itemId;      // the `OrderItem.id` of the line
  std::string itemStatus;  // "PENDING", "COOKING" or "READY"
  std::string itemName;
  std::optional<std::string> waiterId;
  std::optional<int64_t> tableNumber;
  std::optional<std::string> orderNumber;
  bool allFiredReady = false;  // every fired unit of the order is ready
  std::optional<int64_t> readyQuantity;
  std::optional<int64_t> firedQuantity;

  bool operator==(const KitchenItemStatusEvent&) const = default;

  /// The event, or none when the payload is none or lacks a non-empty
  /// "orderId", "itemId" or "itemStatus". Never fails: a value of the wrong
  /// kind leaves its field at none (or empty, or false).
  [[nodiscard]] static std::optional<KitchenItemStatusEvent> fromWire(const WsPayload& payload);

  [[nodiscard]] bool isReady() const;
};

}  // namespace core
