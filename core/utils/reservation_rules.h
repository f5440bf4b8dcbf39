#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/models/reservation.h"

namespace core {

/// Where a reservation stands in time: `soon` is the half hour before its
/// start, `due` its hold window, `expired` everything after.
enum class ReservationTimePhase { upcoming, soon, due, expired };

/// How long a reservation holds its tables: its duration, or two hours when
/// the duration is missing or not positive.
std::chrono::minutes reservationHoldWindow(std::optional<int64_t> durationMinutes);

ReservationTimePhase reservationTimePhase(std::optional<int64_t> durationMinutes, DateTime now,
                                          DateTime start);

/// Whether the status says the guest is there ("arrived" or "seated").
bool reservationGuestIsHere(std::string_view status);

/// Whether the status holds tables: "pending", "confirmed", "arrived", "seated".
bool reservationIsActive(std::string_view status);

/// Whether a start lies more than five minutes in the past.
bool reservationIsInPast(DateTime now, DateTime start);

/// The time badge of the reservations list: none for reservations that hold
/// no tables, whose guest is here, or that are still `upcoming`.
std::optional<ReservationTimePhase> reservationListPhase(std::optional<int64_t> durationMinutes,
                                                         DateTime now, DateTime start,
                                                         std::string_view status);

/// The ids of the tables that active reservations hold during the two hours
/// from `plannedStart`. The window is two hours whatever the planned booking's
/// own duration.
std::set<std::string> tablesBusyInWindow(const List<Reservation>& reservations,
                                         DateTime plannedStart);

}  // namespace core
