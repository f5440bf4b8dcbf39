#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cashier/features/pos/domain/versioned_order.h"
#include "core/ws/ws_message.h"

namespace cashier {

/// What an order event of the server changes in the open order, applied at
/// once without asking the server: a line's kitchen status and ready
/// quantity ("order.itemStatusChanged"), or the order's status and version
/// ("order.statusChanged", never to completed or cancelled, which the
/// terminal handles). None when the event changes nothing: no order open, an
/// event of another order or line, a payload that does not read, a status
/// already held, any other type.
///
/// Statuses are compared as texts, exactly: a line stored "cooking" that
/// receives "cooking" becomes "COOKING". The version never goes down.
[[nodiscard]] std::optional<VersionedOrder> remoteKitchenUpdate(
    const std::optional<core::Order>& order, const core::WsPayload& payload, int64_t currentVersion,
    std::string_view eventType);

}  // namespace cashier
