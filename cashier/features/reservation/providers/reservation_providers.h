#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"
#include "core/records/list.h"
#include "core/records/record.h"

#include <array>
#include <cstddef>
#include <memory>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"

namespace cashier {

class ProviderContainer;
class ReservationRepository;

struct LocalDateHash {
  std::size_t operator()(const core::DateTime& date) const { return core::record::hashValue(date); }
};

/// The reservations' REST client; none without an API client.
extern const Provider<std::shared_ptr<ReservationRepository>> reservationRepositoryProvider;

/// The reservations from the day before today to 30 days after it. Without a
/// repository a NetworkFailure "API klient hali tayyor emas"; kept until
/// invalidated.
extern const FutureProvider<core::List<core::Reservation>> reservationsAllProvider;

/// The reservations of a date, keyed by the exact date-time passed (callers
/// pass local midnight of the day); failing as `reservationsAllProvider`.
extern const FutureProviderFamily<core::List<core::Reservation>, core::DateTime, LocalDateHash>
    reservationsByDateProvider;

/// What every reservation change refreshes, in this order: the default
/// window's list, the list of every date loaded, the floor plan's overlay.
extern const std::array<void (*)(ProviderContainer&), 3> kReservationSurfaceProviders;

}  // namespace cashier
