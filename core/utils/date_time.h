#pragma once

// Only the durations: the full <chrono> of C++20 brings calendars, time zones
// and string streams into every file that holds a record.
#if __has_include(<bits/chrono.h>)
#include <bits/chrono.h>
#else
#include <chrono>
#endif
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

/// Calendar fields of an instant as seen in one zone (UTC or the local zone).
struct CivilTime {
  int64_t year = 1970;
  int month = 1;        // 1..12
  int day = 1;          // 1..31
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  int second = 0;       // 0..59
  int microsecond = 0;  // 0..999999
  int weekday = 4;      // 1 = Monday .. 7 = Sunday
};

/// Thrown when a date-time text does not follow the accepted ISO-8601 grammar
/// or names an instant outside the supported range.
class DateTimeFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An instant with microsecond precision and a marker telling whether it is
/// meant as a UTC time or a local time. The marker takes part in equality and
/// in the texts: the same instant as UTC and as local time are different values.
class DateTime {
 public:
  using Micros = std::chrono::microseconds;

  /// Largest distance from the epoch accepted: 100,000,000 days.
  static constexpr int64_t kMaxMillis = 8'640'000'000'000'000;

  constexpr DateTime() = default;

  static DateTime fromMicrosecondsSinceEpoch(int64_t micros, bool isUtc);
  static DateTime fromMillisecondsSinceEpoch(int64_t millis, bool isUtc);
  static DateTime utc(int64_t year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                      int second = 0, int millisecond = 0, int microsecond = 0);
  /// A wall time in the process's local zone (through the C library).
  static DateTime local(int64_t year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                        int second = 0, int millisecond = 0, int microsecond = 0);

  /// Reads an ISO-8601 date or date-time: a signed four-to-six-digit year,
  /// month and day with optional dashes, then optionally `T` or a blank and
  /// hh[[:]mm[[:]ss[(.|,)fraction]]] with an optional zone (`Z`, `z`, ±hh,
  /// ±hhmm, ±hh:mm). With a zone the result is UTC, without one it is local.
  static std::optional<DateTime> tryParse(std::string_view text);
  static DateTime parse(std::string_view text);  // throws DateTimeFormatError

  [[nodiscard]] int64_t microsecondsSinceEpoch() const { return m_micros; }
  [[nodiscard]] int64_t millisecondsSinceEpoch() const;
  /// Whole seconds, rounded toward negative infinity.
  [[nodiscard]] int64_t secondsSinceEpoch() const;
  [[nodiscard]] bool isUtc() const { return m_isUtc; }

  [[nodiscard]] DateTime toUtc() const { return {m_micros, true}; }
  [[nodiscard]] DateTime toLocal() const { return {m_micros, false}; }

  /// Calendar fields in the value's own zone.
  [[nodiscard]] CivilTime civil() const;

  [[nodiscard]] DateTime add(Micros d) const;
  [[nodiscard]] DateTime subtract(Micros d) const { return add(-d); }
  /// this - other, as a duration between the two instants.
  [[nodiscard]] Micros difference(const DateTime& other) const {
    return Micros(m_micros - other.m_micros);
  }
  [[nodiscard]] bool isBefore(const DateTime& o) const { return m_micros < o.m_micros; }
  [[nodiscard]] bool isAfter(const DateTime& o) const { return m_micros > o.m_micros; }
  [[nodiscard]] bool isAtSameMomentAs(const DateTime& o) const { return m_micros == o.m_micros; }
  [[nodiscard]] int compareTo(const DateTime& o) const {
    return m_micros < o.m_micros ? -1 : (m_micros > o.m_micros ? 1 : 0);
  }

  /// The wire form: 2025-03-05T14:07:09.120, microseconds only when not zero,
  /// `Z` only for UTC values.
  [[nodiscard]] std::string toIso8601() const;
  /// The log form: as the wire form with a blank in place of the `T`.
  [[nodiscard]] std::string toText() const;

  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a.m_micros == b.m_micros && a.m_isUtc == b.m_isUtc;
  }

 private:
  constexpr DateTime(int64_t micros, bool isUtc) : m_micros(micros), m_isUtc(isUtc) {}
  [[nodiscard]] std::string format(char separator) const;

  int64_t m_micros = 0;
  bool m_isUtc = true;
};

/// The calendar day of a date-time in its own zone, as 2025-03-05.
std::string dayText(DateTime value);

/// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t year, int month, int day);
void civilFromDays(int64_t days, int64_t& year, int& month, int& day);
int daysInMonth(int64_t year, int month);

}  // namespace core
