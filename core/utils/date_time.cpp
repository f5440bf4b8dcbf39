/*
 * Converts between microseconds since 1970-01-01 and calendar fields, and reads and writes
 * ISO-8601 text. UTC values go through the day arithmetic of daysFromCivil and civilFromDays,
 * local ones through mktime and localtime_r, so the latter depend on the process's time zone. Text
 * is first matched for its shape by parseIso; tryParse then checks the field ranges and picks the
 * UTC or the local conversion. Instants beyond kMaxMillis raise DateTimeFormatError, which
 * tryParse turns into an empty result.
 */
#include "core/utils/date_time.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>

namespace core {
namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;
constexpr int64_t kMaxMicros = DateTime::kMaxMillis * 1000;

// Division rounded down, for a b other than 0: -1 by 1000 gives -1, where plain division gives 0.
// Instants before 1970 need this to land in the right second and day.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// For a positive b the result lies in [0, b): -1 modulo 1000000 gives 999999.
int64_t floorMod(int64_t a, int64_t b) {
  return a - floorDiv(a, b) * b;
}

bool isLeap(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

void checkRange(int64_t micros) {
  if (micros > kMaxMicros || micros < -kMaxMicros) {
    throw DateTimeFormatError("date-time out of range");
  }
}

// Local wall time to an instant through the C library; the standard library
// of this compiler has no time-zone database.
int64_t localToMicros(int64_t year, int month, int day, int hour, int minute, int second,
                      int64_t subMicros) {
  std::tm tm{};
  // tm_year is an int counted from 1900, so the year is checked before it is narrowed.
  if (year - 1900 > std::numeric_limits<int>::max() ||
      year - 1900 < std::numeric_limits<int>::min()) {
    throw DateTimeFormatError("date-time out of range");
  }
  tm.tm_year = static_cast<int>(year - 1900);
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value leaves it to the C library to decide whether daylight saving time applies at
  // this wall time.
  tm.tm_isdst = -1;
  // -1 is also the proper result for the last second before the epoch, so errno, cleared first,
  // tells that apart from a failure.
  errno = 0;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && errno != 0) {
    throw DateTimeFormatError("local time cannot be represented");
  }
  const int64_t secs = static_cast<int64_t>(t);
  // Checked in seconds so that the multiplication below cannot overflow. The spare second on each
  // side leaves the exact limit to checkRange.
  if (secs > kMaxMicros / kMicrosPerSecond + 1 || secs < -kMaxMicros / kMicrosPerSecond - 1) {
    throw DateTimeFormatError("date-time out of range");
  }
  const int64_t micros = secs * kMicrosPerSecond + subMicros;
  checkRange(micros);
  return micros;
}

int64_t utcToMicros(int64_t year, int month, int day, int hour, int minute, int second,
                    int64_t subMicros) {
  // Beyond this the day count would overflow the microseconds; it is far past the
  // supported range anyway.
  if (year > 300'000 || year < -300'000) throw DateTimeFormatError("date-time out of range");
  const int64_t days = daysFromCivil(year, month, day);
  const int64_t micros =
      days * kMicrosPerDay + ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond + subMicros;
  checkRange(micros);
  return micros;
}

// Pads to at least `width` digits and never cuts a longer value. Callers write the sign themselves
// and pass the magnitude, since the zeros would otherwise land in front of a minus.
void appendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

// --- Parsing ---------------------------------------------------------------

struct Cursor {
  std::string_view s;
  // The position is the only state that moves, so a copy of the cursor is a saved place to go back
  // to.
  size_t i = 0;
  [[nodiscard]] bool atEnd() const { return i >= s.size(); }
  [[nodiscard]] char peek() const { return atEnd() ? '\0' : s[i]; }
  // The atEnd test keeps the '\0' that peek gives at the end from counting as a match.
  bool accept(char c) {
    if (peek() == c && !atEnd()) {
      ++i;
      return true;
    }
    return false;
  }
  [[nodiscard]] bool digitAt(size_t k) const { return k < s.size() && s[k] >= '0' && s[k] <= '9'; }
  // Both digits are checked before anything moves, so a failed call leaves the position and `out`
  // untouched.
  bool twoDigits(int& out) {
    if (!digitAt(i) || !digitAt(i + 1)) return false;
    out = (s[i] - '0') * 10 + (s[i + 1] - '0');
    i += 2;
    return true;
  }
};

struct Parsed {
  // The defaults stand in for parts the text leaves out: a bare date means midnight. Values are
  // stored as read, so a month of 13 gets this far and is refused in tryParse.
  int64_t year = 0;
  int month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t micros = 0;
  bool hasZone = false;
  int offsetMinutes = 0;
};

// Everything after the year; returns false when the rest does not match.
bool parseRest(Cursor c, Parsed& p) {
  c.accept('-');
  if (!c.twoDigits(p.month)) return false;
  c.accept('-');
  if (!c.twoDigits(p.day)) return false;
  if (c.atEnd()) return true;
  if (c.peek() != 'T' && c.peek() != ' ') return false;
  ++c.i;
  if (!c.twoDigits(p.hour)) return false;
  // Minutes, seconds and the fraction nest: each is allowed only after the one before.
  {
    Cursor save = c;
    c.accept(':');
    if (c.twoDigits(p.minute)) {
      Cursor save2 = c;
      c.accept(':');
      if (c.twoDigits(p.second)) {
        if ((c.peek() == '.' || c.peek() == ',') && c.digitAt(c.i + 1)) {
          ++c.i;
          int64_t frac = 0;
          int n = 0;
          while (c.digitAt(c.i)) {
            // Digits past the sixth are skipped, not rounded: .1234567 gives 123456 microseconds.
            if (n < 6) {
              frac = frac * 10 + (c.s[c.i] - '0');
              ++n;
            }
            ++c.i;
          }
          // Short fractions are scaled up: .12 becomes 120000 microseconds.
          while (n < 6) {
            frac *= 10;
            ++n;
          }
          p.micros = frac;
        }
      } else {
        c = save2;
      }
    } else {
      // Going back in front of the colon leaves it unread, so a text ending in "14:" fails the
      // zone match below.
      c = save;
    }
  }
  if (c.atEnd()) return true;
  // Zone, after an optional blank.
  Cursor z = c;
  z.accept(' ');
  if (z.peek() == 'Z' || z.peek() == 'z') {
    ++z.i;
    p.hasZone = true;
    return z.atEnd();
  }
  if (z.peek() == '+' || z.peek() == '-') {
    const int sign = z.peek() == '-' ? -1 : 1;
    ++z.i;
    int hh = 0;
    int mm = 0;
    if (!z.twoDigits(hh)) return false;
    Cursor save = z;
    z.accept(':');
    // The minutes of an offset may be missing: +05 gives 300 and -0330 gives -210. A colon with no
    // digits after it is put back and then fails the atEnd test.
    if (!z.twoDigits(mm)) z = save;
    if (!z.atEnd()) return false;
    p.hasZone = true;
    p.offsetMinutes = sign * (hh * 60 + mm);
    return true;
  }
  return false;
}

// Only the shape is matched here. For 20250305 the six-digit year 202503 leaves no day and the
// five-digit 20250 leaves half a day, so the match is year 2025, month 3, day 5.
bool parseIso(std::string_view text, Parsed& p) {
  Cursor c{text};
  int sign = 1;
  if (c.peek() == '+' || c.peek() == '-') {
    sign = c.peek() == '-' ? -1 : 1;
    ++c.i;
  }
  size_t digits = 0;
  while (c.digitAt(c.i + digits)) ++digits;
  if (digits < 4) return false;
  // The year takes as many digits as it can (up to six) while the rest still matches.
  for (size_t len = std::min<size_t>(digits, 6); len >= 4; --len) {
    Cursor rest = c;
    int64_t year = 0;
    for (size_t k = 0; k < len; ++k) year = year * 10 + (c.s[c.i + k] - '0');
    rest.i += len;
    // A fresh value for each length keeps fields read by a failed attempt out of the next one.
    Parsed candidate;
    if (parseRest(rest, candidate)) {
      candidate.year = sign * year;
      p = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

// Counts years from 1 March, so a leap day comes last and January and February belong to the year
// before. Years are grouped into 400-year eras of 146097 days, and 719468 is the distance from
// 0000-03-01 to the epoch. For 1970-01-01: era 4, year 369 of the era, day 306 of the year, which
// adds up to 719468 and gives 0.
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = (m + 9) % 12;
  // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: 31 for April, 61
  // for May.
  const int64_t doy = (153 * mp + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Reverses daysFromCivil with the same March-based years and eras.
void civilFromDays(int64_t z, int64_t& year, int& month, int& day) {
  z += 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Taking out the leap days passed so far lets a division by 365 give the year of the era, 0 to
  // 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// The month must be 1 to 12, as it indexes the table.
int daysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeap(year)) return 29;
  return kDays[month - 1];
}

DateTime DateTime::fromMicrosecondsSinceEpoch(int64_t micros, bool isUtc) {
  checkRange(micros);
  return {micros, isUtc};
}

DateTime DateTime::fromMillisecondsSinceEpoch(int64_t millis, bool isUtc) {
  // Compared in milliseconds, because multiplying an unchecked count by 1000 could overflow.
  if (millis > kMaxMillis || millis < -kMaxMillis)
    throw DateTimeFormatError("date-time out of range");
  return {millis * 1000, isUtc};
}

DateTime DateTime::utc(int64_t year, int month, int day, int hour, int minute, int second,
                       int millisecond, int microsecond) {
  return {utcToMicros(year, month, day, hour, minute, second,
                      int64_t{millisecond} * 1000 + microsecond),
          true};
}

DateTime DateTime::local(int64_t year, int month, int day, int hour, int minute, int second,
                         int millisecond, int microsecond) {
  return {localToMicros(year, month, day, hour, minute, second,
                        int64_t{millisecond} * 1000 + microsecond),
          false};
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
  Parsed p;
  if (!parseIso(text, p)) return std::nullopt;
  if (p.month < 1 || p.month > 12) return std::nullopt;
  // Needs the month check above to have passed. Without this line mktime would carry 2023-02-29
  // over into March.
  if (p.day < 1 || p.day > daysInMonth(p.year, p.month)) return std::nullopt;
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
  try {
    if (p.hasZone) {
      const int64_t micros =
          utcToMicros(p.year, p.month, p.day, p.hour, p.minute, p.second, p.micros) -
          int64_t{p.offsetMinutes} * 60 * kMicrosPerSecond;
      // The offset is subtracted, so 14:00+05:00 is 09:00 UTC. The shift can cross the limit after
      // utcToMicros has checked the wall time, hence the second check.
      checkRange(micros);
      return DateTime(micros, true);
    }
    return DateTime(localToMicros(p.year, p.month, p.day, p.hour, p.minute, p.second, p.micros),
                    false);
  } catch (const DateTimeFormatError&) {
    return std::nullopt;
  }
}

DateTime DateTime::parse(std::string_view text) {
  if (auto v = tryParse(text)) return *v;
  throw DateTimeFormatError("Invalid date format " + std::string(text));
}

int64_t DateTime::millisecondsSinceEpoch() const {
  return floorDiv(m_micros, 1000);
}

int64_t DateTime::secondsSinceEpoch() const {
  return floorDiv(m_micros, kMicrosPerSecond);
}

DateTime DateTime::add(Micros d) const {
  const int64_t delta = d.count();
  // The limit is moved by the delta instead of adding first, so the test itself cannot overflow.
  if ((delta > 0 && m_micros > kMaxMicros - delta) ||
      (delta < 0 && m_micros < -kMaxMicros - delta)) {
    throw DateTimeFormatError("date-time out of range");
  }
  return {m_micros + delta, m_isUtc};
}

CivilTime DateTime::civil() const {
  CivilTime c;
  // Rounding down keeps the microsecond part at 0 or more: one microsecond before the epoch is
  // 23:59:59.999999 on 1969-12-31 in UTC.
  const int64_t secs = floorDiv(m_micros, kMicrosPerSecond);
  c.microsecond = static_cast<int>(floorMod(m_micros, kMicrosPerSecond));
  if (m_isUtc) {
    const int64_t days = floorDiv(secs, 86'400);
    const int64_t secOfDay = floorMod(secs, 86'400);
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secOfDay / 3600);
    c.minute = static_cast<int>(secOfDay / 60 % 60);
    c.second = static_cast<int>(secOfDay % 60);
    c.weekday = static_cast<int>(floorMod(days + 3, 7)) + 1;  // 1970-01-01 was a Thursday
    return c;
  }
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  localtime_r(&t, &tm);
  c.year = int64_t{tm.tm_year} + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  c.second = tm.tm_sec;
  // The C library counts Sunday as 0; here it is 7.
  c.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
  return c;
}

std::string DateTime::format(char separator) const {
  const CivilTime c = civil();
  std::string out;
  out.reserve(32);
  // Years outside four digits get a sign and at least six digits, so 12025 is written +012025,
  // which parseIso reads back.
  if (c.year >= -9999 && c.year <= 9999) {
    if (c.year < 0) out += '-';
    appendPadded(out, c.year < 0 ? -c.year : c.year, 4);
  } else {
    out += c.year < 0 ? '-' : '+';
    appendPadded(out, c.year < 0 ? -c.year : c.year, 6);
  }
  out += '-';
  appendPadded(out, c.month, 2);
  out += '-';
  appendPadded(out, c.day, 2);
  out += separator;
  appendPadded(out, c.hour, 2);
  out += ':';
  appendPadded(out, c.minute, 2);
  out += ':';
  appendPadded(out, c.second, 2);
  out += '.';
  appendPadded(out, c.microsecond / 1000, 3);
  // 120 milliseconds give .120, and 5 microseconds more give .120005.
  if (c.microsecond % 1000 != 0) appendPadded(out, c.microsecond % 1000, 3);
  if (m_isUtc) out += 'Z';
  return out;
}

std::string DateTime::toIso8601() const {
  return format('T');
}

std::string DateTime::toText() const {
  return format(' ');
}

// Unlike format, a year above 9999 gets neither a plus sign nor padding to six digits.
std::string dayText(DateTime value) {
  const CivilTime c = value.civil();
  // A year before year 0 keeps its sign in front of the padded digits.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%04lld-%02d-%02d", c.year < 0 ? "-" : "",
                static_cast<long long>(c.year < 0 ? -c.year : c.year), c.month, c.day);
  return buf;
}

}  // namespace core
