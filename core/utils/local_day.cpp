/*
 * Builds the bounds of a local day from calendar dates, adding one to the day number instead of 24
 * hours, so 31 January leads to 1 February.
 */
#include "core/utils/local_day.h"

namespace core {

std::pair<DateTime, DateTime> localDayBounds(const DateTime& day) {
  const CivilTime civil = day.civil();
  int64_t year = 0;
  int month = 0;
  int dayOfMonth = 0;
  civilFromDays(daysFromCivil(civil.year, civil.month, civil.day) + 1, year, month, dayOfMonth);
  return {DateTime::local(civil.year, civil.month, civil.day),
          DateTime::local(year, month, dayOfMonth)};
}

}  // namespace core
