#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "cashier/core/providers/provider.h"
#include "core/models/reservation.h"
#include "core/records/record.h"

namespace cashier {

struct LocalDateHash {
  std::size_t operator()(const core::DateTime& date) const { return core::record::hashValue(date); }
};

/// The reservations of a local date (its midnight); none while the list has
/// not loaded.
// Stands in until the reservations' own list arrives: it never loads.
extern const ProviderFamily<std::optional<std::vector<core::Reservation>>, core::DateTime,
                            LocalDateHash>
    reservationsByDateProvider;

}  // namespace cashier
