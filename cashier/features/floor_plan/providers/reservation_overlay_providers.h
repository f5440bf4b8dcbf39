#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/floor_plan/domain/reservation_overlay.h"

#include <chrono>
#include <variant>

#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "core/utils/date_time.h"

namespace cashier {

inline constexpr std::chrono::seconds kReservationRefreshInterval{30};

/// While watched and there is a repository, a refresh of today's cached
/// reservations every 30 s (none at once). The floor plan's grid watches it.
extern const Provider<std::monostate> reservationOverlayRefreshProvider;

/// The local time at once, then every 30 s while it is watched, so that what
/// a reservation's phase shows moves on.
extern const StreamProvider<core::DateTime> reservationTickerProvider;

/// Table id to the booking that stands on it today, from the cached
/// reservations of today (refreshed at each build); an empty map without a
/// repository.
extern const StreamProvider<ReservationOverlayMap> tableReservationOverlayProvider;

}  // namespace cashier
