/*
 * Decides how reservations stand against the clock and which tables they hold.
 * reservationHoldWindow and spanEnd give a reservation its end, which both reservationTimePhase
 * and tablesBusyInWindow build on. The status checks decide which reservations count at all. Time
 * is passed in by the caller, so nothing here reads a clock.
 */
#include "core/utils/reservation_rules.h"

namespace core {
namespace {

constexpr std::chrono::minutes kDefaultHold{120};
constexpr std::chrono::minutes kSoonBefore{30};
constexpr std::chrono::minutes kPastGrace{5};
constexpr std::chrono::hours kBusyWindow{2};

// The end of a span from `start`. A duration from the server that runs past
// the calendar's end is held as lasting to the end of the calendar rather than
// overflowing.
DateTime spanEnd(DateTime start, std::chrono::minutes length) {
  constexpr int64_t kMaxMicros = DateTime::kMaxMillis * 1000;
  const DateTime last = DateTime::fromMicrosecondsSinceEpoch(kMaxMicros, start.isUtc());
  // A minute is 60,000,000 microseconds, so dividing by half of that allows up to twice the
  // calendar range. Longer spans are settled before add is called; shorter ones that still pass
  // the end are caught below.
  if (length.count() > kMaxMicros / 30'000'000) return last;  // twice the range
  try {
    return start.add(length);
  } catch (const DateTimeFormatError&) {
    return last;
  }
}

}  // namespace

std::chrono::minutes reservationHoldWindow(std::optional<int64_t> durationMinutes) {
  if (!durationMinutes || *durationMinutes <= 0) return kDefaultHold;
  return std::chrono::minutes(*durationMinutes);
}

ReservationTimePhase reservationTimePhase(std::optional<int64_t> durationMinutes, DateTime now,
                                          DateTime start) {
  // The tests go from the latest boundary to the earliest, and each boundary belongs to the later
  // phase. For an 18:00 start without a duration, 17:30 is soon, 18:00 is due and 20:00 is
  // expired.
  const DateTime end = spanEnd(start, reservationHoldWindow(durationMinutes));
  if (!now.isBefore(end)) return ReservationTimePhase::expired;
  if (!now.isBefore(start)) return ReservationTimePhase::due;
  if (now.isBefore(start.subtract(kSoonBefore))) return ReservationTimePhase::upcoming;
  return ReservationTimePhase::soon;
}

bool reservationGuestIsHere(std::string_view status) {
  return status == "arrived" || status == "seated";
}

bool reservationIsActive(std::string_view status) {
  return status == "pending" || status == "confirmed" || reservationGuestIsHere(status);
}

bool reservationIsInPast(DateTime now, DateTime start) {
  return start.isBefore(now.subtract(kPastGrace));
}

std::optional<ReservationTimePhase> reservationListPhase(std::optional<int64_t> durationMinutes,
                                                         DateTime now, DateTime start,
                                                         std::string_view status) {
  // Only "pending" and "confirmed" get past this test, so an expired badge marks a guest who has
  // not been recorded as here.
  if (!reservationIsActive(status) || reservationGuestIsHere(status)) return std::nullopt;
  const ReservationTimePhase phase = reservationTimePhase(durationMinutes, now, start);
  if (phase == ReservationTimePhase::upcoming) return std::nullopt;
  return phase;
}

std::set<std::string> tablesBusyInWindow(const List<Reservation>& reservations,
                                         DateTime plannedStart) {
  const DateTime plannedEnd = plannedStart.add(kBusyWindow);
  std::set<std::string> busy;
  for (const Reservation& r : reservations) {
    if (!reservationIsActive(r.status)) continue;
    const DateTime spanStart = r.reservedAt();
    const DateTime end = spanEnd(spanStart, reservationHoldWindow(r.durationMinutes));
    // Both comparisons are strict, so spans that merely touch do not clash. For a plan at 18:00, a
    // booking that ends at 18:00 or one that starts at 20:00 leaves its tables free.
    if (plannedStart.isBefore(end) && spanStart.isBefore(plannedEnd)) {
      busy.insert(r.tableIds.begin(), r.tableIds.end());
    }
  }
  return busy;
}

}  // namespace core
