#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "cashier/core/errors/failure.h"
#include "core/models/order.h"
#include "core/utils/date_time.h"

namespace cashier {

/// What a copy of a CurrentOrderState changes. A field left out keeps its
/// value, so no field can be set back to none by leaving it out: `clearError`
/// drops the error (even one given here), `clearLockedByOther` drops the
/// lock holder and the holder's name, and `clearFixedDiscount` the fixed
/// discount.
///
///     state.copyWith({.inFlight = true, .clearError = true});
struct CurrentOrderChanges {
  std::optional<core::Order> order = std::nullopt;
  std::optional<int64_t> version = std::nullopt;
  std::optional<bool> lockHeld = std::nullopt;
  std::optional<std::string> lockedByOther = std::nullopt;
  std::optional<std::string> lockedByEmployeeName = std::nullopt;
  std::optional<core::DateTime> lockExpiresAt = std::nullopt;
  std::optional<bool> conflictedRecently = std::nullopt;
  std::optional<bool> inFlight = std::nullopt;
  std::shared_ptr<const Failure> lastError = nullptr;  // null: left out
  std::optional<std::set<std::string>> dispatchedItemIds = std::nullopt;
  std::optional<double> discountPercent = std::nullopt;
  std::optional<double> fixedDiscount = std::nullopt;
  std::optional<double> paidTotal = std::nullopt;
  bool clearError = false;
  bool clearLockedByOther = false;
  bool clearFixedDiscount = false;
};

/// The one order this till edits, with what it knows of the order's
/// synchronisation with the server. Never changed in place: every change is
/// a new state that replaces the old one in one step.
struct CurrentOrderState {
  /// The order as this till sees it; local edits change it before the server knows.
  std::optional<core::Order> order;
  /// The version last answered by the server, sent as If-Match.
  int64_t version = 0;
  /// This till holds the order's edit lock.
  bool lockHeld = false;
  /// The device, and the employee at it, holding the lock when another till took it.
  std::optional<std::string> lockedByOther;
  std::optional<std::string> lockedByEmployeeName;
  std::optional<core::DateTime> lockExpiresAt;
  /// A request met a version conflict and the order was reloaded.
  bool conflictedRecently = false;
  /// A server request of the order is running.
  bool inFlight = false;
  /// The last refusal or failure, for the screens to show; null when none.
  std::shared_ptr<const Failure> lastError;
  /// Lines the server already had when the order was attached here.
  std::set<std::string> dispatchedItemIds;
  /// The percentage discount chosen here; the discount follows it.
  std::optional<double> discountPercent;
  /// The amount entered here as a fixed discount: the discount stays that
  /// amount (no more than the subtotal) whatever the lines, and
  /// `discountPercent` is its share of the subtotal.
  std::optional<double> fixedDiscount;
  /// What the order's payments add up to.
  double paidTotal = 0.0;

  /// The empty state: no order. `clear` puts back exactly this.
  static const CurrentOrderState& initial();

  [[nodiscard]] CurrentOrderState copyWith(CurrentOrderChanges changes) const;

  bool operator==(const CurrentOrderState&) const = default;
};

}  // namespace cashier
