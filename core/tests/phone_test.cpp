/*
 * Checks the reduction of free phone input to at most nine national digits, and the two display
 * forms and completeness flag that go with them. A table runs each input through four functions
 * independently. A second test feeds the national form back in as input, one key at a time, which
 * works only if formatting loses no digits.
 */
#include <gtest/gtest.h>

#include "core/utils/phone.h"

namespace {

// One input with its expected results. The name also becomes part of the test name, so it must be
// unique and use only letters, digits and underscores.
struct PhoneCase {
  const char* name;
  std::string input;
  const char* digits;
  const char* national;
  const char* international;
  bool complete;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const PhoneCase& c, std::ostream* os) {
  *os << c.name;
}

class UzPhone : public testing::TestWithParam<PhoneCase> {};

TEST_P(UzPhone, DigitsGroupingAndCompleteness) {
  const auto& c = GetParam();
  EXPECT_EQ(core::uzPhoneDigits(c.input), c.digits);
  EXPECT_EQ(core::formatUzPhoneNational(c.input), c.national);
  EXPECT_EQ(core::formatUzPhone(c.input), c.international);
  EXPECT_EQ(core::isCompleteUzPhone(c.input), c.complete);
}

// A leading 998 is dropped once, and only when there are more than nine digits; what remains is
// cut to nine and grouped 2-3-2-2. So 998998905556677 becomes 998905556677, then 998905556, while
// 998123456 has nine digits and stays whole. Only ASCII digits count.
INSTANTIATE_TEST_SUITE_P(
    Inputs, UzPhone,
    testing::Values(PhoneCase{"WithCountryCode", "+998 (90) 555-66-77", "905556677", "90 555 66 77",
                              "+998 90 555 66 77", true},
                    PhoneCase{"CountryCodeRemovedOnce", "998998905556677", "998905556",
                              "99 890 55 56", "+998 99 890 55 56", true},
                    PhoneCase{"NoCountryCodeKeepsFirstNine", "55566677788", "555666777",
                              "55 566 67 77", "+998 55 566 67 77", true},
                    PhoneCase{"OneDigit", "9", "9", "9", "+998 9", false},
                    PhoneCase{"TwoDigits", "90", "90", "90", "+998 90", false},
                    PhoneCase{"ThreeDigits", "905", "905", "90 5", "+998 90 5", false},
                    PhoneCase{"FiveDigits", "90555", "90555", "90 555", "+998 90 555", false},
                    PhoneCase{"SixDigits", "905556", "905556", "90 555 6", "+998 90 555 6", false},
                    PhoneCase{"EightDigits", "90 555 66 7", "90555667", "90 555 66 7",
                              "+998 90 555 66 7", false},
                    PhoneCase{"Complete", "90 555 66 77", "905556677", "90 555 66 77",
                              "+998 90 555 66 77", true},
                    PhoneCase{"Empty", "", "", "", "", false},
                    PhoneCase{"NoDigits", "+() - abc", "", "", "", false},
                    // National numbers of operator 99 followed by 8 begin with 998 themselves.
                    PhoneCase{"NationalNumberStartingWith998", "99 812 34 56", "998123456",
                              "99 812 34 56", "+998 99 812 34 56", true},
                    PhoneCase{"ThreeDigits998AreNational", "998", "998", "99 8", "+998 99 8",
                              false},
                    PhoneCase{"SuchANumberWithItsCountryCode", "+998 99 812 34 56", "998123456",
                              "99 812 34 56", "+998 99 812 34 56", true},
                    PhoneCase{"TenDigitsStartingWith998", "9989055566", "9055566", "90 555 66",
                              "+998 90 555 66", false},
                    PhoneCase{"OtherScriptsDigitsAreDropped",
                              "\u0669\u0660 \uFF15\uFF15 90\u00a0555\u200b66\u0967 77", "905556677",
                              "90 555 66 77", "+998 90 555 66 77", true},
                    PhoneCase{"EmojiAndLettersAreDropped", "\U0001F4DE 90-555 \U0001F600 66 x77",
                              "905556677", "90 555 66 77", "+998 90 555 66 77", true},
                    PhoneCase{"FiftyDigits", std::string(50, '7'), "777777777", "77 777 77 77",
                              "+998 77 777 77 77", true},
                    PhoneCase{"BrokenUtf8",
                              "9\xff"
                              "0\xc3",
                              "90", "90", "+998 90", false}),
    [](const testing::TestParamInfo<PhoneCase>& info) { return std::string(info.param.name); });

// The input field replaces its whole text by the national form after every
// keystroke, so typing only works if each formatted prefix keeps its digits.
TEST(UzPhoneInput, TypingDigitByDigitKeepsEveryNumber) {
  // The first and third numbers would break if 998 were removed as soon as it was typed. The last
  // one reaches "99 890 55 56" after nine digits; the tenth makes 9989055566, which loses its
  // prefix and leaves "90 555 66", and the last two keys complete it.
  for (const std::string number : {"998123456", "905556677", "998998998", "+998905556677"}) {
    SCOPED_TRACE(number);
    std::string field;
    // The key is appended to the already formatted text, so the spaces from the previous round are
    // part of the next input.
    for (const char key : number) field = core::formatUzPhoneNational(field + key);
    // Typing must end with the same digits as passing the whole number at once.
    EXPECT_EQ(core::uzPhoneDigits(field), core::uzPhoneDigits(number))
        << "field ended as " << field;
    EXPECT_TRUE(core::isCompleteUzPhone(field));
  }
}

}  // namespace
