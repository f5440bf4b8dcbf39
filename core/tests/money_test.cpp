/*
 * Pins down how currency codes are normalised and how money amounts are rounded, written and
 * typed, along with the date and time texts. Rounding, report text and the variance limit follow
 * the current currency held by AppConstants, so their tests create a CurrencyScope first. The
 * plain and screen texts do not follow it. Most tests walk a table of cases and use SCOPED_TRACE
 * to show which row failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/constants/app_constants.h"
#include "core/extensions/date_time_ext.h"
#include "core/utils/money.h"
#include "currency_scope.h"

using core::AppConstants;
using nlohmann::json;
using test_currency::CurrencyScope;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// "·" in the expected texts below stands for the no-break space U+00A0.
std::string nbsp(std::string text) {
  // The middle dot takes two bytes in UTF-8, so a match skips one extra byte. Other characters,
  // such as "∞" or a no-break space already in the text, pass through byte by byte. At the last
  // byte compare() looks at the one byte left and finds no match.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\xC2\xB7") == 0) {
      out += "\u00A0";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "1" and `groups` groups of "000", as number formats write 1e3 * groups.
std::string oneAndZeroGroups(int groups, std::string_view separator) {
  // With 100 groups this is a 1 and 300 zeros, the way the formatters write 1e300; with 0 groups
  // it is just "1".
  std::string out = "1";
  for (int i = 0; i < groups; ++i) {
    out += separator;
    out += "000";
  }
  return out;
}

TEST(AppConstants, NormalizeCurrencyCodeKeepsOnlySupportedCodes) {
  struct Case {
    const char* text;
    const char* code;
  };
  // Blanks around the code are dropped, including a tab and a no-break space, and case is ignored.
  // A blank inside is kept, so "U SD" matches no supported code and falls back to UZS, as "KZT"
  // and the empty text do.
  const Case cases[] = {
      {"usd ", "USD"}, {" eur", "EUR"}, {"rub", "RUB"},         {"UZS", "UZS"},  {"KZT", "UZS"},
      {"", "UZS"},     {"U SD", "UZS"}, {"\u00A0Usd\t", "USD"}, {"usdx", "UZS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AppConstants::normalizeCurrencyCode(c.text), c.code);
    EXPECT_EQ(AppConstants::normalizeCurrencyCode(json(c.text)), c.code);
  }
  // A JSON value that is not text gives UZS, even an array or object that holds a good code
  // inside.
  for (const json& notText : {json(840), json(nullptr), json(true), json::array({"USD"}),
                              json::object({{"code", "USD"}})}) {
    SCOPED_TRACE(notText.dump());
    EXPECT_EQ(AppConstants::normalizeCurrencyCode(notText), "UZS");
  }
  // ordered_json is a different type from json, so this also proves that the function accepts
  // both.
  EXPECT_EQ(AppConstants::normalizeCurrencyCode(nlohmann::ordered_json("eur")), "EUR");
}

TEST(AppConstants, SetCurrencyCodeStoresTheNormalisedCode) {
  CurrencyScope scope("UZS");
  AppConstants::setCurrencyCode("usd ");
  EXPECT_EQ(AppConstants::currencyCode(), "USD");
  // A value that can't be used resets the currency to UZS; the USD set before is not kept. The
  // same happens below when "KZT" follows "rub".
  AppConstants::setCurrencyCode(json(978));
  EXPECT_EQ(AppConstants::currencyCode(), "UZS");
  AppConstants::setCurrencyCode(std::string("rub"));
  EXPECT_EQ(AppConstants::currencyCode(), "RUB");
  AppConstants::setCurrencyCode("KZT");
  EXPECT_EQ(AppConstants::currencyCode(), "UZS");
}

TEST(AppConstants, SymbolAndCurrencyTextFollowShowCurrency) {
  struct Case {
    const char* code;
    bool show;
    const char* symbol;
    const char* withCurrency;  // of the text "5 000"
  };
  // UZS has a symbol of its own, while the other codes stand for themselves. When the currency is
  // hidden the amount comes back without a trailing space.
  const Case cases[] = {
      {"UZS", true, "so'm", "5 000 so'm"}, {"RUB", true, "RUB", "5 000 RUB"},
      {"USD", true, "USD", "5 000 USD"},   {"RUB", false, "", "5 000"},
      {"UZS", false, "", "5 000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.show ? " shown" : " hidden"));
    CurrencyScope scope(c.code, c.show);
    EXPECT_EQ(AppConstants::currencySymbol(), c.symbol);
    EXPECT_EQ(AppConstants::formatWithCurrency("5 000"), c.withCurrency);
  }
}

TEST(AppConstants, SymbolOfACodeIgnoresTheCurrentCurrency) {
  // The current currency is RUB and hidden, so a function that looked at either setting would
  // return "RUB" or an empty text below.
  CurrencyScope scope("RUB", false);
  EXPECT_EQ(AppConstants::currencySymbolOf("UZS"), "so'm");
  EXPECT_EQ(AppConstants::currencySymbolOf(" usd"), "USD");
  EXPECT_EQ(AppConstants::currencySymbolOf("KZT"), "so'm");  // an unknown code is UZS
}

TEST(Money, ScaleAndRoundingUnit) {
  {
    CurrencyScope scope("UZS");
    EXPECT_EQ(core::moneyScale(), 0);
    EXPECT_EQ(core::moneyRoundingUnit(), 1.0);
  }
  for (const char* code : {"USD", "EUR", "RUB"}) {
    SCOPED_TRACE(code);
    CurrencyScope scope(code);
    EXPECT_EQ(core::moneyScale(), 2);
    // The comparison is exact, so the unit must be the very double that the literal 0.01 gives,
    // not a value computed close to it.
    EXPECT_EQ(core::moneyRoundingUnit(), 0.01);
  }
  // With USD current, the 1.0 for "uzs" shows that the argument decides. "KZT" gives 0.01 because
  // it is compared as it stands; normalising would turn it into UZS and give 1.0.
  CurrencyScope scope("USD");
  // The given code is trimmed and upper-cased, but not normalised.
  EXPECT_EQ(core::moneyRoundingUnit("uzs"), 1.0);
  EXPECT_EQ(core::moneyRoundingUnit(" UZS "), 1.0);
  EXPECT_EQ(core::moneyRoundingUnit("KZT"), 0.01);
  EXPECT_EQ(core::moneyRoundingUnit(""), 0.01);
}

struct RoundCase {
  const char* name;
  const char* code;
  double amount;
  // NaN here means that the result must be NaN too.
  double rounded;
};

class RoundMoney : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundMoney, RoundsHalfAwayFromZeroToTheScale) {
  const auto& c = GetParam();
  CurrencyScope scope(c.code);
  const double r = core::roundMoney(c.amount);
  // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
  if (std::isnan(c.rounded)) {
    EXPECT_TRUE(std::isnan(r));
  } else {
    // Since -0.0 equals 0.0, the case of -0.004 accepts a zero of either sign.
    EXPECT_EQ(r, c.rounded);
  }
}

// For two decimals 1.005 goes to 100.49999999999999, then to 100.5 at 15 digits, then to 101 and
// back to 1.01. UZS has no decimals, so 1499.5 becomes 1500. The lambda at the end turns case
// names into test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundMoney,
    testing::Values(
        RoundCase{"UzsHalfUp", "UZS", 2.5, 3.0}, RoundCase{"UzsHalfDown", "UZS", -2.5, -3.0},
        RoundCase{"UzsHalfOf1499", "UZS", 1499.5, 1500.0},
        RoundCase{"UzsHalfOfZero", "UZS", 0.5, 1.0},
        RoundCase{"UzsBelowHalf", "UZS", 12000.49, 12000.0},
        // Only the 15-digit step turns 100.49999999999999 into 100.5.
        RoundCase{"Usd1005", "USD", 1.005, 1.01}, RoundCase{"Usd0285", "USD", 0.285, 0.29},
        RoundCase{"Usd10075", "USD", 10.075, 10.08},
        RoundCase{"UsdMinus1005", "USD", -1.005, -1.01}, RoundCase{"Usd2675", "USD", 2.675, 2.68},
        RoundCase{"Usd1004", "USD", 1.004, 1.0}, RoundCase{"EurWhole", "EUR", 12000.0, 12000.0},
        RoundCase{"RubNegativeSmall", "RUB", -0.004, 0.0},
        RoundCase{"UsdNaN", "USD", std::nan(""), std::nan("")},
        RoundCase{"UsdInfinity", "USD", kInf, kInf},
        RoundCase{"UzsMinusInfinity", "UZS", -kInf, -kInf},
        RoundCase{"UzsHuge", "UZS", 1e300, 1e300},
        // The hundredfold overflows; the amount is whole already.
        RoundCase{"UsdLargestReal", "USD", std::numeric_limits<double>::max(),
                  std::numeric_limits<double>::max()},
        RoundCase{"UsdMinusLargestReal", "USD", -std::numeric_limits<double>::max(),
                  -std::numeric_limits<double>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Money, RoundMoneyOfHugeAmountsInCentsStaysFinite) {
  CurrencyScope scope("USD");
  // The hundredfold, 1e302, still fits a double, but scaling up and back may change the last bits.
  // This is why the comparison allows a few units in the last place, unlike the exact one in
  // RoundMoney.
  EXPECT_DOUBLE_EQ(core::roundMoney(1e300), 1e300);
  EXPECT_DOUBLE_EQ(core::roundMoney(-1e300), -1e300);
}

TEST(Money, NegligibleCashVarianceIsStrictlyBelowTheThreshold) {
  struct Case {
    const char* code;
    double variance;
    bool negligible;
  };
  // The sign of the variance doesn't matter. The rows put the limit at 1000 for UZS and at 0.005
  // for USD and EUR, and a variance equal to the limit is no longer negligible. NaN must not count
  // as negligible either.
  const Case cases[] = {
      {"UZS", -999.5, true}, {"UZS", 999.99, true}, {"UZS", 1000, false},   {"UZS", -1000, false},
      {"UZS", 0, true},      {"EUR", 0.005, false}, {"EUR", -0.0049, true}, {"USD", 0.0049, true},
      {"USD", 1, false},     {"UZS", kNaN, false},  {"USD", kNaN, false},   {"UZS", -kInf, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.variance));
    CurrencyScope scope(c.code);
    EXPECT_EQ(core::isNegligibleCashVariance(c.variance), c.negligible);
  }
}

TEST(Money, PlainAndScreenTextsOfTheSameAmounts) {
  struct Case {
    double amount;
    std::string plain;   // ordinary spaces
    std::string number;  // "·" for U+00A0
  };
  // Amounts are rounded to cents first, and the cents are written only when they are not zero:
  // 12000.004 gives "12 000", 0.5 gives "0.50" and 999.995 carries over to "1 000". A result of
  // zero loses its minus sign, but -0.005 rounds away from zero to "-0.01". The last two rows sit
  // at 2^52, from where doubles have no fraction, and each digit must survive.
  const Case cases[] = {
      {2345678.891, "2 345 678.89", "2·345·678.89"},
      {12000, "12 000", "12·000"},
      {1000, "1 000", "1·000"},
      {999, "999", "999"},
      {100000, "100 000", "100·000"},
      {1234567, "1 234 567", "1·234·567"},
      {0.5, "0.50", "0.50"},
      {0.07, "0.07", "0.07"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {-2345.5, "-2 345.50", "-2·345.50"},
      {-0.001, "0", "0"},
      {-0.005, "-0.01", "-0.01"},
      {12000.004, "12 000", "12·000"},
      {999.995, "1 000", "1·000"},
      // No 15-digit step here: 1.005 × 100 is 100.49999999999999.
      {1.005, "1", "1"},
      {4503599627370496.0, "4 503 599 627 370 496", "4·503·599·627·370·496"},
      {-4503599627370495.0, "-4 503 599 627 370 495", "-4·503·599·627·370·495"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(core::formatMoneyPlain(c.amount), c.plain);
    EXPECT_EQ(core::formatMoneyNumber(c.amount), nbsp(c.number));
  }
}

TEST(Money, NotFiniteAndHugeAmountsGiveTheirTexts) {
  struct Case {
    double amount;
    std::string plain;
    std::string number;
  };
  // Plain text falls back to "0" for values that are not finite, while the screen text names them
  // as the locale does. The sign is kept for minus infinity and ignored for NaN.
  const Case cases[] = {
      {kNaN, "0", "son·emas"},
      {-kNaN, "0", "son·emas"},
      {kInf, "0", "∞"},
      {-kInf, "0", "-∞"},
      {1e300, oneAndZeroGroups(100, " "), oneAndZeroGroups(100, "\u00A0")},
      {-1e300, "-" + oneAndZeroGroups(100, " "), "-" + oneAndZeroGroups(100, "\u00A0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(core::formatMoneyPlain(c.amount), c.plain);
    EXPECT_EQ(core::formatMoneyNumber(c.amount), nbsp(c.number));
  }
  // The text holds the 17 significant digits of the largest double and then zeros. Its 309 digits
  // make 103 groups of three, hence 102 separators, and the first 24 characters are six groups
  // with their spaces.
  const std::string largest = core::formatMoneyPlain(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.substr(0, 24), "179 769 313 486 231 570 ");
  EXPECT_EQ(largest.size(), 309u + 102u);  // 309 digits, 102 separators
}

TEST(Money, MoneyTextsDoNotDependOnTheCurrency) {
  for (const char* code : {"UZS", "USD"}) {
    SCOPED_TRACE(code);
    CurrencyScope scope(code);
    // The cents stay in UZS as well, although roundMoney would make 1500 of this amount there.
    EXPECT_EQ(core::formatMoneyPlain(1499.5), "1 499.50");
    EXPECT_EQ(core::formatMoneyNumber(1499.5), nbsp("1·499.50"));
  }
}

TEST(Money, InputAndReportTexts) {
  // The input text has the same rounding and cents as the plain text but no grouping, and NaN
  // again gives "0".
  EXPECT_EQ(core::moneyInputText(2345678.891), "2345678.89");
  EXPECT_EQ(core::moneyInputText(-2345.5), "-2345.50");
  EXPECT_EQ(core::moneyInputText(kNaN), "0");
  struct Case {
    const char* code;
    double amount;
    const char* report;
  };
  // Report texts round to the decimals of the current currency. In USD 1.005 gives "1.01" as in
  // roundMoney, where the plain text gives "1". Whole results carry no decimals, even in EUR.
  const Case cases[] = {
      {"UZS", 1499.5, "1500"}, {"UZS", 2345678.891, "2345679"},    {"UZS", -2.5, "-3"},
      {"USD", 1.005, "1.01"},  {"USD", 2345678.891, "2345678.89"}, {"EUR", 12000, "12000"},
      {"USD", kInf, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.report);
    CurrencyScope scope(c.code);
    EXPECT_EQ(core::reportMoneyText(c.amount), c.report);
  }
}

TEST(Money, TypedMoneyIsRegroupedUpToThePoint) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // The part before the first point is read as a whole number and grouped, and the rest is kept as
  // typed, so "2345." keeps its point and "12.34.5" stays the same. Leading zeros go, and a part
  // that is no number counts as 0. Both ends of the 64-bit range work; a number beyond it gives
  // "0".
  const Case cases[] = {
      {"2345678.5", "2 345 678.5"},
      {"2345.", "2 345."},
      {"", "0"},
      {".", "0."},
      {"1234", "1 234"},
      {"007", "7"},
      {"12.34.5", "12.34.5"},
      {"abc", "0"},
      {"abc.5", "0.5"},
      {"-5.3", "-5.3"},
      // A whole number is grouped as typed; nothing is scaled that could overflow.
      {"9223372036854775807", "9 223 372 036 854 775 807"},
      {"-9223372036854775808", "-9 223 372 036 854 775 808"},
      {"99999999999999999999", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(core::formatTypedMoney(c.typed), c.shown);
  }
}

TEST(Money, CurrencyTextAlwaysCarriesTheCode) {
  for (bool show : {true, false}) {
    SCOPED_TRACE(show);
    {
      // The code "UZS" is written here, not the symbol "so'm", and hiding the currency has no
      // effect. The inner block ends this scope before the USD one begins.
      CurrencyScope scope("UZS", show);
      EXPECT_EQ(core::formatCurrency(12000), "12\u00A0000 UZS");
      EXPECT_EQ(core::NumExt::currency(12000), "12\u00A0000 UZS");
    }
    CurrencyScope scope("USD", show);
    EXPECT_EQ(core::formatCurrency(12.5), "12.50 USD");
    EXPECT_EQ(core::NumExt::currency(-kInf), "-∞ USD");
  }
}

TEST(MoneyKeypad, ValidInput) {
  // Unfinished input must pass, or typing could not go on: an empty text, a lone point and "12."
  // are valid. The limits are two digits after the point and 15 digits in total, so 13 digits with
  // two decimals are the most that fits.
  for (const char* valid : {"", ".", "0", "12", "12.", "12.3", "12.34", ".5", ".55", "007",
                            "999999999999999", "9999999999999.99"}) {
    SCOPED_TRACE(valid);
    EXPECT_TRUE(core::isValidMoneyInput(valid));
  }
  for (const char* invalid : {"12.345", "-1", "+1", " 1", "1 ", "1.2.3", "1,5", "..", "a", "12\n",
                              "\u0661", "1e5", "1000000000000000", "99999999999999.99"}) {
    SCOPED_TRACE(invalid);
    EXPECT_FALSE(core::isValidMoneyInput(invalid));
  }
}

TEST(MoneyKeypad, AppendKey) {
  struct Case {
    const char* current;
    const char* key;
    const char* result;
  };
  // A key that would make the text invalid leaves it unchanged as a whole: "00" after 14 digits
  // adds nothing, not a single zero, and "1.2" refuses it as a third decimal. A lone "0" is
  // replaced by the key, so "0" and "5" give "5", except that a point follows it. A point typed
  // first gives "0.".
  const Case cases[] = {
      {"0", "5", "5"},
      {"12.3", "4", "12.34"},
      {"12.34", "5", "12.34"},
      {"", ".", "0."},
      {"7.", ".", "7."},
      {"12", ".", "12."},
      {"0", ".", "0."},
      {"0", "0", "0"},
      {"", "00", "00"},
      {"5", "00", "500"},
      {"1.2", "00", "1.2"},
      {"12.", "34", "12.34"},
      {"", "5", "5"},
      {"0", "00", "00"},
      {"12.3", ".", "12.3"},
      // Fifteen digits at most, as many as a double holds exactly.
      {"99999999999999", "9", "999999999999999"},
      {"999999999999999", "9", "999999999999999"},
      {"99999999999999", "00", "99999999999999"},
      {"9999999999999.9", "9", "9999999999999.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " + " + c.key);
    EXPECT_EQ(core::appendMoneyKey(c.current, c.key), c.result);
  }
}

TEST(DateTimeExt, TextsUseTheValuesOwnZone) {
  using core::DateTime;
  using core::DateTimeExt;
  struct Case {
    const char* name;
    DateTime value;
    const char* date;
    const char* dateTime;
    const char* time;
    const char* seconds;
  };
  // Fractions of a second are cut off, not rounded: 23:30:59.999 shows as 23:30:59. Years are
  // filled up to four digits, so 999 becomes "0999".
  const Case cases[] = {
      {"local", DateTime::local(2025, 3, 5, 14, 7, 9, 120), "05.03.2025", "05.03.2025 14:07",
       "14:07", "14:07:09"},
      // A UTC value shows its UTC fields, never the local zone's.
      {"utc late evening", DateTime::utc(2025, 3, 5, 23, 30, 59, 999), "05.03.2025",
       "05.03.2025 23:30", "23:30", "23:30:59"},
      {"local midnight", DateTime::local(2024, 12, 31, 0, 0, 0), "31.12.2024", "31.12.2024 00:00",
       "00:00", "00:00:00"},
      {"early year", DateTime::utc(999, 1, 2, 3, 4, 5), "02.01.0999", "02.01.0999 03:04", "03:04",
       "03:04:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DateTimeExt::formatted(c.value), c.date);
    EXPECT_EQ(DateTimeExt::formattedWithTime(c.value), c.dateTime);
    EXPECT_EQ(DateTimeExt::timeOnly(c.value), c.time);
    EXPECT_EQ(DateTimeExt::timeWithSeconds(c.value), c.seconds);
  }
  // The same instant read as local time shows the local wall time.
  const DateTime utc = DateTime::utc(2025, 3, 5, 23, 30);
  const core::CivilTime local = utc.toLocal().civil();
  // Room for the five characters of "HH:MM" and the closing zero. The expected text is computed at
  // run time because it depends on the time zone of the machine.
  char expected[6];
  std::snprintf(expected, sizeof expected, "%02d:%02d", local.hour, local.minute);
  EXPECT_EQ(DateTimeExt::timeOnly(utc.toLocal()), expected);
}

}  // namespace
