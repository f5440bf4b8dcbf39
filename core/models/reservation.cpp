/*
 * Converts bookings through the shared record templates and works out a booking's local start. The
 * start is a day number plus minutes, split into whole days and a minute of the day, so a time
 * outside 0:00 to 23:59 moves the date.
 */
#include "core/models/reservation.h"

#include <vector>

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"
#include "core/utils/text.h"

namespace core {

Reservation Reservation::fromJson(const nlohmann::json& j) {
  return record::readRecord<Reservation>(j);
}

nlohmann::ordered_json Reservation::toJson() const {
  return record::writeRecord(*this);
}

std::string Reservation::toCacheJsonText() const {
  return record::writeRecordText(*this, record::WriteForm::cache);
}

std::string Reservation::toString() const {
  return record::toString(*this);
}

namespace {

// Rounds down where C++ division rounds toward zero: -30 over 1440 gives -1, not 0. The divisor
// must not be 0.
int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Empty parts are kept, so "18:" gives two and an empty text one. The views point into the given
// text and must not outlive it.
std::vector<std::string_view> splitAtColons(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) return parts;
    start = colon + 1;
  }
}

DateTime localDayAt(int64_t days, int64_t minuteOfDay) {
  int64_t year = 0;
  int month = 0;
  int day = 0;
  civilFromDays(days, year, month, day);
  return DateTime::local(year, month, day, static_cast<int>(minuteOfDay / 60),
                         static_cast<int>(minuteOfDay % 60));
}

}  // namespace

DateTime Reservation::reservedAt() const {
  int64_t hours = 0;
  int64_t minutes = 0;
  if (const auto parts = splitAtColons(time); parts.size() == 2) {
    // Each part that does not parse counts as 0 by itself.
    hours = parseInteger(parts[0]).value_or(0);
    minutes = parseInteger(parts[1]).value_or(0);
  }
  const CivilTime c = date.civil();
  const int64_t dayNumber = daysFromCivil(c.year, c.month, c.day);
  // Whole days of a wildly out-of-range time would overflow long before they
  // left the calendar; such a time counts as unreadable, like any other.
  constexpr int64_t kMaxMinutes = int64_t{1} << 40;
  // Both limits are tested before the multiplication, so the total below cannot overflow.
  if (hours > -kMaxMinutes / 60 && hours < kMaxMinutes / 60 && minutes > -kMaxMinutes &&
      minutes < kMaxMinutes) {
    const int64_t total = hours * 60 + minutes;
    // Hours -1 and minutes 30 total -30, which gives offset -1 and minute 1410: 23:30 on the day
    // before.
    const int64_t dayOffset = floorDiv(total, 1440);
    try {
      return localDayAt(dayNumber + dayOffset, total - dayOffset * 1440);
    } catch (const DateTimeFormatError&) {
      // Past the supported calendar: fall back to midnight below.
    }
  }
  return localDayAt(dayNumber, 0);
}

}  // namespace core
