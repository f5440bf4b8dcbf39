/*
 * Builds the display texts of a date-time from small helpers that append to one string. Each
 * public method takes the calendar fields from civil() and joins the date and clock parts it
 * needs.
 */
#include "core/extensions/date_time_ext.h"

#include <cstdint>

namespace core {
namespace {

// Writes exactly two digits, so 7 gives "07". The value must lie in 0 to 99; beyond that the first
// character would no longer be a digit.
void appendTwo(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// The sign is written before the padding, so -44 becomes "-0044". A year of more than four digits
// is written in full.
void appendYear(std::string& out, int64_t year) {
  if (year < 0) out += '-';
  const std::string digits = std::to_string(year < 0 ? -year : year);
  if (digits.size() < 4) out.append(4 - digits.size(), '0');
  out += digits;
}

void appendDate(std::string& out, const CivilTime& t) {
  appendTwo(out, t.day);
  out += '.';
  appendTwo(out, t.month);
  out += '.';
  appendYear(out, t.year);
}

void appendHoursMinutes(std::string& out, const CivilTime& t) {
  appendTwo(out, t.hour);
  out += ':';
  appendTwo(out, t.minute);
}

}  // namespace

std::string DateTimeExt::formatted(const DateTime& value) {
  std::string out;
  appendDate(out, value.civil());
  return out;
}

std::string DateTimeExt::formattedWithTime(const DateTime& value) {
  // Date and clock are both taken from this one breakdown, so they describe the same moment in the
  // same zone.
  const CivilTime t = value.civil();
  std::string out;
  appendDate(out, t);
  out += ' ';
  appendHoursMinutes(out, t);
  return out;
}

std::string DateTimeExt::timeOnly(const DateTime& value) {
  std::string out;
  appendHoursMinutes(out, value.civil());
  return out;
}

std::string DateTimeExt::timeWithSeconds(const DateTime& value) {
  const CivilTime t = value.civil();
  std::string out;
  appendHoursMinutes(out, t);
  out += ':';
  appendTwo(out, t.second);
  return out;
}

}  // namespace core
