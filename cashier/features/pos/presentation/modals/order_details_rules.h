#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/order_return.h"
#include "core/models/payment.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/utils/refund_proration.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "cashier/core/widgets/fiscal_badge_state.h"
#include "cashier/features/pos/data/order_status_event.h"

namespace cashier {

class AppLocalizations;
class BranchSettings;

/// What the order details dialog loads once: the server's history, payments
/// and returns of the order, and its table, room and waiter from the local
/// database.
struct OrderDetailsBundle {
  std::vector<OrderStatusEvent> statusEvents;
  std::vector<core::Payment> payments;
  std::vector<core::OrderReturn> returns;
  std::optional<core::RestaurantTable> table;
  std::optional<std::string> roomName;
  std::optional<std::string> waiterName;
  /// The payments were not read (no repository, or the call failed): an
  /// empty list then says nothing about the order, so a reprint asks again.
  bool paymentsUnread = false;

  /// The refund amounts of every return together.
  [[nodiscard]] double refundedTotal() const;
};

/// The service charge as given and the total service percent of the room,
/// the branch and the table, rounded to a whole number.
[[nodiscard]] std::pair<double, int> modalServiceChargeDisplay(const core::Room* room,
                                                               const BranchSettings& settings,
                                                               const core::RestaurantTable* table,
                                                               double serviceCharge);

/// The tax as a whole percent of the subtotal; 0 without a subtotal.
[[nodiscard]] int taxPercentOf(double tax, double subtotal);

/// The fiscal receipt's row value for `state`; none for `unknown`.
[[nodiscard]] std::optional<QString> fiscalLineText(const AppLocalizations& l10n,
                                                    FiscalBadgeState state,
                                                    const std::optional<std::string>& receipt);

/// Whether this till may refund the whole of `order`: completed, with
/// lines, from a source it fiscalises.
[[nodiscard]] bool canRefundOrder(const core::Order* order);
/// The same for the fiscal refund alone, which a cancelled order allows too.
[[nodiscard]] bool canFiscalOnlyRefundOrder(const core::Order* order);

/// The names of the order's takeaway lines, in line order.
[[nodiscard]] std::vector<std::string> takeawayNames(const core::Order& order);

/// "2" for a counted line, "0.25 kg" or "1 kg" for a weighed one.
[[nodiscard]] QString formatReturnedMagnitude(const core::ItemReturnState& state);

/// A return of `state` counts at all, and covers the whole line.
[[nodiscard]] bool returnedAtAll(const std::optional<core::ItemReturnState>& state);
[[nodiscard]] bool returnedFully(const std::optional<core::ItemReturnState>& state);

/// The facts of a past order shown above its lines.
struct HistoricalOrderMeta {
  std::optional<QString> numberLabel;
  QString createdLabel;
  std::optional<QString> placeLabel;
  std::optional<QString> waiterName;
  std::optional<int64_t> guestCount;
  bool operator==(const HistoricalOrderMeta&) const = default;
};

/// The number, the creation time as the server wrote it, the place (the room
/// first), the waiter (else the table's) and the guests (else the table's).
[[nodiscard]] HistoricalOrderMeta buildHistoricalOrderMeta(
    const core::Order& order, const std::optional<std::string>& waiterName,
    const std::optional<std::string>& roomName, const std::optional<core::RestaurantTable>& table);

/// A record's UTF-8 text as the dialog shows it.
[[nodiscard]] QString orderDetailsText(const std::string& text);
/// An amount in the till's currency, as the dialog's rows show it.
[[nodiscard]] QString orderDetailsMoney(double amount);

}  // namespace cashier
