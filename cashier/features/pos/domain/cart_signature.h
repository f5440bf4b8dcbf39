#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/models/order.h"
#include "core/models/order_item.h"

namespace cashier {

/// The text that tells two carts apart by what the kitchen and the bill are
/// asked for: each line's product, variant, quantity, weight, modifiers (in
/// option order), note, takeaway flag and guest, the lines in list order.
/// Prices, totals, kitchen progress and ids leave it as it is. Compared only
/// within one run of the till; never stored or sent.
[[nodiscard]] std::string cartSignatureOf(const core::List<core::OrderItem>& lines);

/// The signature of the order as the server stores it; none for a draft or an
/// order without lines.
[[nodiscard]] std::optional<std::string> cleanSignatureFor(const core::Order& order);

/// Whether the cart has something to save: without a clean signature, any
/// line; otherwise a signature that differs from it.
[[nodiscard]] bool isBillDirty(const core::List<core::OrderItem>& lines,
                               const std::optional<std::string>& cleanSignature);

/// Whether the line counts as sent: fired at least once, or among the lines
/// the server had when the order was attached.
[[nodiscard]] bool isItemSent(const core::OrderItem& line, const std::set<std::string>& sentIds);

}  // namespace cashier
