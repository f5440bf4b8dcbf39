#pragma once

// The reservations' answers read into records and the bodies of their
// changes, apart from the repositories' flows so that the coroutines' files
// do not compile the JSON library.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"

#include <cstddef>
#include <string>
#include <vector>

#include "cashier/core/network/api_client.h"

namespace cashier {

/// The elements of a list answer: the body when it is an array, its
/// "content" when it is an object (none without one), none otherwise.
size_t reservationCountIn(const ApiResponse& answer);
/// Element `index` of them as a record; fails when it cannot be read.
core::Reservation reservationAt(const ApiResponse& answer, size_t index);
/// All of them; one that cannot be read fails the list.
std::vector<core::Reservation> reservationsIn(const ApiResponse& answer);

/// The answer's body as one reservation; a body that is none fails.
core::Reservation reservationIn(const ApiResponse& answer);

/// A new reservation, its keys in the server's order: "tableIds" only when
/// there are some, "note" only when not empty, "depositAmount" only above 0,
/// and "status" always "pending".
RequestBody newReservationBody(const std::string& customerName, const std::string& customerPhone,
                               const std::string& date, const std::string& time, int64_t guestCount,
                               const std::vector<std::string>& tableIds,
                               const std::optional<std::string>& note, double depositAmount);
RequestBody reservationStatusBody(const std::string& status);
RequestBody reservationTablesBody(const std::vector<std::string>& tableIds);

}  // namespace cashier
