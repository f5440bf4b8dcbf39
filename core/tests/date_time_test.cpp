/*
 * Checks the date and time type: which texts it reads, what instant and UTC marker they give, and
 * how values are written, compared and rounded. A table drives the accepted texts through parsing,
 * field access and writing, then reads the written text again. Another list holds texts that must
 * be refused by both the optional-returning and the throwing parser. Results that depend on the
 * local zone are checked under the zones named in TZ.
 */
#include "core/utils/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using core::DateTime;

namespace {

// One accepted text and what it must become. The calendar fields are those of the result, after
// any offset has been applied, not those in the text.
struct ValidCase {
  const char* text;
  bool utc;
  // For UTC results the instant in microseconds; local results are checked
  // against the same wall time built through the C library.
  int64_t utcMicros;
  int64_t year;
  int month, day, hour, minute, second, micro;
  const char* written;
};

// A text with Z or an offset gives a UTC value: 14:07:09+05:00 becomes 09:07:09Z, and -0130
// becomes 15:37:09Z. Without either it is local, and utcMicros stays 0 unchecked. Digits past the
// sixth decimal are cut. Writing uses three decimals, or six when the microseconds aren't whole
// milliseconds.
const ValidCase kValid[] = {
    {"2025-03-05T14:07:09.120", false, 0, 2025, 3, 5, 14, 7, 9, 120000, "2025-03-05T14:07:09.120"},
    {"2025-03-05T14:07:09.120Z", true, 1741183629120000, 2025, 3, 5, 14, 7, 9, 120000,
     "2025-03-05T14:07:09.120Z"},
    {"20250305", false, 0, 2025, 3, 5, 0, 0, 0, 0, "2025-03-05T00:00:00.000"},
    {"2025-03-05", false, 0, 2025, 3, 5, 0, 0, 0, 0, "2025-03-05T00:00:00.000"},
    {"2025-03-05 14", false, 0, 2025, 3, 5, 14, 0, 0, 0, "2025-03-05T14:00:00.000"},
    {"2025-03-05T1407", false, 0, 2025, 3, 5, 14, 7, 0, 0, "2025-03-05T14:07:00.000"},
    {"20250305T140709,5", false, 0, 2025, 3, 5, 14, 7, 9, 500000, "2025-03-05T14:07:09.500"},
    {"2025-03-05T14:07:09.1234567891", false, 0, 2025, 3, 5, 14, 7, 9, 123456,
     "2025-03-05T14:07:09.123456"},
    {"2025-03-05T14:07:09.000001z", true, 1741183629000001, 2025, 3, 5, 14, 7, 9, 1,
     "2025-03-05T14:07:09.000001Z"},
    {"2025-03-05T14:07:09+05:00", true, 1741165629000000, 2025, 3, 5, 9, 7, 9, 0,
     "2025-03-05T09:07:09.000Z"},
    {"2025-03-05T14:07:09 -0130", true, 1741189029000000, 2025, 3, 5, 15, 37, 9, 0,
     "2025-03-05T15:37:09.000Z"},
    {"2025-03-05T14:07+05", true, 1741165620000000, 2025, 3, 5, 9, 7, 0, 0,
     "2025-03-05T09:07:00.000Z"},
    {"2025-03-05T14:07:09 Z", true, 1741183629000000, 2025, 3, 5, 14, 7, 9, 0,
     "2025-03-05T14:07:09.000Z"},
    {"+002025-03-05T00:00:00Z", true, 1741132800000000, 2025, 3, 5, 0, 0, 0, 0,
     "2025-03-05T00:00:00.000Z"},
    {"-0001-01-01T00:00:00Z", true, -62198755200000000, -1, 1, 1, 0, 0, 0, 0,
     "-0001-01-01T00:00:00.000Z"},
    {"+012345-06-07T00:00:00Z", true, 327416947200000000, 12345, 6, 7, 0, 0, 0, 0,
     "+012345-06-07T00:00:00.000Z"},
    {"1969-12-31T23:59:59.999999Z", true, -1, 1969, 12, 31, 23, 59, 59, 999999,
     "1969-12-31T23:59:59.999999Z"},
    {"2024-02-29T12:00:00Z", true, 1709208000000000, 2024, 2, 29, 12, 0, 0, 0,
     "2024-02-29T12:00:00.000Z"},
};

class DateTimeValid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(DateTimeValid, ReadsInstantMarkerAndWritesBack) {
  const ValidCase& c = GetParam();
  const auto parsed = DateTime::tryParse(c.text);
  // Has to stop the test here, since the lines below dereference the optional.
  ASSERT_TRUE(parsed.has_value()) << c.text;
  EXPECT_EQ(parsed->isUtc(), c.utc);
  if (c.utc) {
    EXPECT_EQ(parsed->microsecondsSinceEpoch(), c.utcMicros);
  } else {
    // The constructor takes milliseconds and microseconds apart, so 123456 is passed as 123 and
    // 456.
    EXPECT_EQ(*parsed, DateTime::local(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                       c.micro / 1000, c.micro % 1000));
  }
  const auto civil = parsed->civil();
  EXPECT_EQ(civil.year, c.year);
  EXPECT_EQ(civil.month, c.month);
  EXPECT_EQ(civil.day, c.day);
  EXPECT_EQ(civil.hour, c.hour);
  EXPECT_EQ(civil.minute, c.minute);
  EXPECT_EQ(civil.second, c.second);
  EXPECT_EQ(civil.microsecond, c.micro);
  EXPECT_EQ(parsed->toIso8601(), c.written);
  // Equality includes the UTC marker, so this also shows that the marker survives writing.
  EXPECT_EQ(DateTime::parse(parsed->toIso8601()), *parsed);
}

INSTANTIATE_TEST_SUITE_P(Table, DateTimeValid, ::testing::ValuesIn(kValid));

TEST(DateTime, RejectsMalformedTexts) {
  // Dates that don't exist are refused, not rolled over: 2025-02-30 doesn't become 2 March. Blanks
  // around the text, one-digit parts and full-width digits fail too. The year 999999 is well
  // formed, but its instant, about 3.1e19 microseconds after 1970, is beyond an int64_t.
  const char* bad[] = {
      "2025-3-05",
      "2025-03-05T1",
      "2025-03-05T14:07+05:3",
      "",
      "25-03-05",
      "2025-03-05T",
      "2025-03-05T14:07:09.",
      "2025-03-05X14:07",
      "2025-13-01",
      "2025-02-30",
      "2025-03-05T24:00:00",
      "2025-03-05T14:60",
      "2025-03-05T14:07:09ZZ",
      "2025-03-05T14:07:09+5",
      " 2025-03-05",
      "2025-03-05 ",
      "1234567-01-01",
      "+999999-01-01T00:00:00Z",
      "2025-03-05T14:07:09 +05:00 ",
      "２０２５-03-05",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::tryParse(text).has_value());
    EXPECT_THROW(DateTime::parse(text), core::DateTimeFormatError);
  }
}

TEST(DateTime, LocalWallTimeFollowsTheZone) {
  // The check for null is needed because building a std::string from a null pointer is undefined.
  const std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
  const auto t = DateTime::parse("2025-07-01T12:00:00");
  const auto utc = t.toUtc().civil();
  if (zone == "Asia/Tashkent") {
    // Tashkent is five hours ahead of UTC, so local noon is 07:00.
    EXPECT_EQ(utc.hour, 7);
  } else if (zone == "Europe/Berlin") {
    EXPECT_EQ(utc.hour, 10);  // summer time
    // Berlin is two hours ahead in July but one in January, so the offset must come from the date
    // being read and not from the current one.
    EXPECT_EQ(DateTime::parse("2025-01-15T12:00:00").toUtc().civil().hour, 11);
  } else {
    GTEST_SKIP() << "runs under the test time zones";
  }
}

TEST(DateTime, EqualityHoldsTheMarker) {
  const auto utc = DateTime::utc(2025, 3, 5, 14, 7, 9);
  const auto local = utc.toLocal();
  // The same instant with a different marker is unequal; isAtSameMomentAs is the comparison that
  // ignores the marker.
  EXPECT_NE(utc, local);
  EXPECT_TRUE(utc.isAtSameMomentAs(local));
  EXPECT_EQ(utc.toText(), "2025-03-05 14:07:09.000Z");
}

TEST(DateTime, WholeSecondsRoundDown) {
  // Plain integer division would cut -1 microsecond to 0 seconds. Rounding down puts it in second
  // -1, before 1970.
  EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-1, true).secondsSinceEpoch(), -1);
  EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-1, true).millisecondsSinceEpoch(), -1);
  EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(1999999, true).secondsSinceEpoch(), 1);
}

}  // namespace
