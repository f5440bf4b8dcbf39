#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"
#include "core/records/list.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace cashier {

/// The booking that stands on a table today: its earliest active reservation.
struct ReservationOverlay {
  std::string id;
  core::DateTime reservedAt;  // local
  int64_t durationMinutes = 0;
  std::string customerName;
  std::string status;
  core::List<std::string> tableIds;  // all of the reservation's, in its order

  [[nodiscard]] bool holdsMultipleTables() const { return tableIds.size() > 1; }
  /// The reservation's other tables, in order.
  [[nodiscard]] std::vector<std::string> tablesWithout(const std::string& tableId) const;

  bool operator==(const ReservationOverlay&) const = default;
};

/// Table id to its booking.
using ReservationOverlayMap = std::unordered_map<std::string, ReservationOverlay>;

/// For each table, the reservation with the earliest `reservedAt` among those
/// whose status is exactly "pending", "confirmed", "arrived" or "seated"; of
/// two at the same time, the one met first in the list.
[[nodiscard]] ReservationOverlayMap buildReservationOverlay(
    const core::List<core::Reservation>& reservations);

}  // namespace cashier
