/*
 * Answers none for each date, never an empty list, so a reader can tell a list not loaded from a
 * day without bookings.
 */
#include "cashier/features/floor_plan/providers/reservations_provider.h"

namespace cashier {

const ProviderFamily<std::optional<std::vector<core::Reservation>>, core::DateTime, LocalDateHash>
    reservationsByDateProvider("reservationsByDateProvider",
                               [](Ref&, const core::DateTime&)
                                   -> std::optional<std::vector<core::Reservation>> {
                                 return std::nullopt;
                               });

}  // namespace cashier
