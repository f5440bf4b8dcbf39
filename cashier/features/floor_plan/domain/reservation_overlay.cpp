/*
 * Picks, for each table, the one booking that the hall shows on it. buildReservationOverlay walks
 * the reservations once, skips inactive ones and keeps the best candidate per table in the map as
 * it goes. tablesWithout later reads the table list stored with that booking.
 */
#include "cashier/features/floor_plan/domain/reservation_overlay.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cashier {

namespace {

constexpr std::array<std::string_view, 4> kActiveStatuses{"pending", "confirmed", "arrived",
                                                          "seated"};

bool isActive(const std::string& status) {
  return std::find(kActiveStatuses.begin(), kActiveStatuses.end(), status) != kActiveStatuses.end();
}

}  // namespace

std::vector<std::string> ReservationOverlay::tablesWithout(const std::string& tableId) const {
  std::vector<std::string> others;
  std::copy_if(tableIds.begin(), tableIds.end(), std::back_inserter(others),
               [&tableId](const std::string& id) { return id != tableId; });
  return others;
}

ReservationOverlayMap buildReservationOverlay(const core::List<core::Reservation>& reservations) {
  ReservationOverlayMap overlay;
  for (const auto& reservation : reservations) {
    if (!isActive(reservation.status)) continue;
    const core::DateTime reservedAt = reservation.reservedAt();
    for (const auto& tableId : reservation.tableIds) {
      const auto held = overlay.find(tableId);
      // A table's entry gives way only to a strictly earlier time: after 19:00, another 19:00 is
      // skipped and 18:30 replaces it.
      if (held != overlay.end() && !reservedAt.isBefore(held->second.reservedAt)) continue;
      // A reservation over two tables can win one and lose the other, yet each entry carries its
      // full table list.
      overlay.insert_or_assign(
          tableId,
          ReservationOverlay{reservation.id, reservedAt, reservation.durationMinutes,
                             reservation.customerName, reservation.status, reservation.tableIds});
    }
  }
  return overlay;
}

}  // namespace cashier
