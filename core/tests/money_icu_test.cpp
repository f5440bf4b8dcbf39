/*
 * Checks core::formatMoneyNumber against ICU's number format for Uzbek, which serves as an
 * independent reference. UzbekPattern wraps one ICU pattern, and referenceText picks the pattern
 * with or without cents for a given amount. The first test compares the two on random amounts of
 * several kinds. The second takes infinities, NaN and amounts too large for a count of cents,
 * which it compares with ICU directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "core/utils/money.h"

namespace {

/// The Uzbek number format with one pattern, as a locale library gives it.
class UzbekPattern {
 public:
  // ICU's DecimalFormat takes ownership of `symbols`, so nothing deletes it here. Both steps share
  // one status, and ICU calls leave a failure already in it standing, so m_ok covers the symbols
  // as well as the pattern.
  explicit UzbekPattern(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto* symbols = new icu::DecimalFormatSymbols(icu::Locale("uz", "UZ"), status);
    m_format = std::make_unique<icu::DecimalFormat>(icu::UnicodeString::fromUTF8(pattern), symbols,
                                                    status);
    m_ok = U_SUCCESS(status);
  }
  [[nodiscard]] bool ok() const { return m_ok; }
  [[nodiscard]] std::string format(double value) const {
    icu::UnicodeString out;
    m_format->format(value, out);
    std::string text;
    out.toUTF8String(text);
    return text;
  }

 private:
  std::unique_ptr<icu::DecimalFormat> m_format;
  bool m_ok = false;
};

/// What the screen text must be, with the number format of the locale library.
std::string referenceText(double amount, const UzbekPattern& withCents, const UzbekPattern& whole) {
  // NaN and infinities must leave before the cast below, which is undefined for values outside
  // int64_t.
  if (!std::isfinite(amount)) return whole.format(amount);
  const auto cents = static_cast<int64_t>(std::round(amount * 100));
  // The remainder has the sign of the amount, -250 % 100 being -50, so the test is for non-zero
  // and not for positive.
  if (cents % 100 != 0) {
    std::string text = withCents.format(static_cast<double>(cents) / 100);
    // Grouping is done with a no-break space, so a comma can only be the decimal sign. Going byte
    // by byte is fine, as no byte of a multi-byte UTF-8 character equals a comma.
    for (char& c : text) {
      if (c == ',') c = '.';
    }
    return text;
  }
  // Going through an integer drops the sign of a rounded zero: -0.001 gives 0 cents and so "0",
  // not "-0".
  return whole.format(static_cast<double>(cents / 100));
}

TEST(MoneyIcuCrossCheck, ScreenTextsMatchTheLocaleLibrary) {
  const UzbekPattern withCents("#,##0.00");
  const UzbekPattern whole("#,###");
  ASSERT_TRUE(withCents.ok());
  ASSERT_TRUE(whole.ok());

  std::mt19937_64 rng(20250305);
  std::uniform_int_distribution<int> kind(0, 4);
  std::uniform_int_distribution<int64_t> wholeUnits(-2'000'000'000, 2'000'000'000);
  std::uniform_int_distribution<int64_t> centsCount(-100'000'000'000, 100'000'000'000);
  std::uniform_real_distribution<double> exponent(-3, 12);
  std::uniform_int_distribution<int> sign(0, 1);
  int checked = 0;
  for (int i = 0; i < 10000; ++i) {
    double amount = 0;
    switch (kind(rng)) {
      case 0:  // whole sums
        amount = static_cast<double>(wholeUnits(rng));
        break;
      case 1:  // exact cents
        amount = static_cast<double>(centsCount(rng)) / 100;
        break;
      case 2:  // half a cent, where rounding decides
        amount = (static_cast<double>(centsCount(rng)) + 0.5) / 100;
        // A count of 100 gives 1.005, whose hundredfold is 100.49999999999999 as a double, so such
        // amounts don't all round up.
        break;
      case 3:  // thousandths, as computed amounts have them
        amount = static_cast<double>(centsCount(rng)) / 1000;
        break;
      default:  // any magnitude
        amount = std::pow(10.0, exponent(rng)) * (sign(rng) ? -1 : 1);
        break;
    }
    const std::string expected = referenceText(amount, withCents, whole);
    ASSERT_EQ(core::formatMoneyNumber(amount), expected) << "amount " << amount;
    ++checked;
  }
  EXPECT_EQ(checked, 10000);
}

TEST(MoneyIcuCrossCheck, NotFiniteTextsMatchTheLocaleLibrary) {
  const UzbekPattern withCents("#,##0.00");
  const UzbekPattern whole("#,###");
  for (const double amount : {std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(core::formatMoneyNumber(amount), whole.format(amount));
    EXPECT_EQ(core::formatMoneyNumber(amount), withCents.format(amount));
  }
  // Whole amounts too large for cents are written as the library writes them.
  for (const double amount : {1e300, -1e300, 1.5e17, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(amount);
    // referenceText can't be used here: 1.5e17 × 100 is 1.5e19, beyond the int64_t limit of about
    // 9.22e18.
    EXPECT_EQ(core::formatMoneyNumber(amount), whole.format(amount));
  }
}

}  // namespace
