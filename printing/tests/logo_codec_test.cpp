/*
 * Checks the two directions between a logo held as width, height and a list of byte values and its
 * wire form, which carries the same bytes as base64, and then the step from such a logo to dots
 * for the printer. A refusal shows as an empty optional, not as an exception. Results are compared
 * as JSON text, so the order of the keys counts as well as their values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/utils/json_text.h"
#include "printing/logo_codec.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(DecodeLogoBitsFromWire, KeepsExactlyTheImageBytes) {
  // Rows of (width + 7) / 8 bytes: width 9 needs two bytes a row.
  struct Case {
    const char* name;
    json wire;
    const char* logo;  // nullptr: none
  };
  // WidthBeyondInt is 2^32 + 8: cut to 32 bits it would read as 8, and the three bytes of AQID
  // would then pass for one row.
  const Case cases[] = {
      {"OneByteShort", {{"width", 9}, {"height", 2}, {"bitsBase64", "AQID"}}, nullptr},
      {"Exact",
       {{"width", 9}, {"height", 2}, {"bitsBase64", "AQIDBA=="}},
       R"({"width":9,"height":2,"bits":[1,2,3,4]})"},
      {"OneByteOverIsTrimmed",
       {{"width", 9}, {"height", 2}, {"bitsBase64", "AQIDBAU="}},
       R"({"width":9,"height":2,"bits":[1,2,3,4]})"},
      {"WidthEightOneByteARow",
       {{"width", 8}, {"height", 2}, {"bitsBase64", "/wA="}},
       R"({"width":8,"height":2,"bits":[255,0]})"},
      {"Unpadded",
       {{"width", 8}, {"height", 2}, {"bitsBase64", "/wA"}},
       R"({"width":8,"height":2,"bits":[255,0]})"},
      {"ZeroWidth", {{"width", 0}, {"height", 2}, {"bitsBase64", "AQID"}}, nullptr},
      {"ZeroHeight", {{"width", 8}, {"height", 0}, {"bitsBase64", "AQID"}}, nullptr},
      {"NegativeWidth", {{"width", -8}, {"height", 1}, {"bitsBase64", "AQID"}}, nullptr},
      {"WidthAsText", {{"width", "8"}, {"height", 1}, {"bitsBase64", "AQID"}}, nullptr},
      {"WidthAsReal", {{"width", 8.0}, {"height", 1}, {"bitsBase64", "AQID"}}, nullptr},
      {"BadBase64", {{"width", 8}, {"height", 1}, {"bitsBase64", "AQ@D"}}, nullptr},
      {"BadBase64Length", {{"width", 8}, {"height", 1}, {"bitsBase64", "AQIDB"}}, nullptr},
      {"BitsMissing", {{"width", 8}, {"height", 1}}, nullptr},
      // 1e9 × 1e9 dots need 1.25e17 bytes: counted in 64 bits, not wrapped round.
      {"HugeWidth",
       {{"width", 1000000000}, {"height", 1000000000}, {"bitsBase64", "AQID"}},
       nullptr},
      {"WidthBeyondInt", {{"width", 4294967304LL}, {"height", 1}, {"bitsBase64", "AQID"}}, nullptr},
      {"NotAnObject", json::array({8, 1, "AQID"}), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto logo = printing::decodeLogoBitsFromWire(c.wire);
    if (!c.logo) {
      // The message is built only when the expectation fails, so the optional holds a value
      // whenever it is read here.
      EXPECT_FALSE(logo.has_value()) << core::dumpJson(*logo);
    } else {
      ASSERT_TRUE(logo.has_value());
      EXPECT_EQ(core::dumpJson(*logo), c.logo);
    }
  }
}

// The last four refused logos are 8 by 2 and need two bytes. The lists with 256 and -1 have the
// right length, so it is the value outside 0 to 255 that gets them refused.
TEST(EncodeLogoBitsForWire, WritesBase64OfTheBitsAndReadsBack) {
  const ordered_json logo{{"width", 9}, {"height", 2}, {"bits", {1, 2, 3, 4}}};
  const auto wire = printing::encodeLogoBitsForWire(logo);
  ASSERT_TRUE(wire.has_value());
  EXPECT_EQ(core::dumpJson(*wire), R"({"width":9,"height":2,"bitsBase64":"AQIDBA=="})");
  EXPECT_EQ(printing::decodeLogoBitsFromWire(*wire).value(), logo);

  const ordered_json refused[] = {
      {{"width", 0}, {"height", 2}, {"bits", {1}}},
      {{"width", 8}, {"height", 2}, {"bits", "AQID"}},
      {{"width", 8}, {"height", 2}, {"bits", {1, 256}}},
      {{"width", 8}, {"height", 2}, {"bits", {1, -1}}},
      {{"width", 8}, {"height", 2}},
  };
  for (const auto& bad : refused) {
    EXPECT_FALSE(printing::encodeLogoBitsForWire(bad).has_value()) << bad.dump();
  }
}

TEST(LogoBitmap, PrintsOnlyWhatFitsThePaper) {
  // The byte count is passed apart from the size so that a case can make the two disagree. Width
  // 577 comes with its full 73 bytes a row, 730 in all, so the width alone is at fault; 16 by 2
  // needs four bytes and gets three.
  const auto map = [](int width, int height, size_t bytes) {
    return ordered_json{
        {"width", width}, {"height", height}, {"bits", std::vector<int>(bytes, 0xAA)}};
  };
  EXPECT_TRUE(printing::logoBitmap(map(576, 10, 720), 576).has_value());
  EXPECT_FALSE(printing::logoBitmap(map(577, 10, 730), 576).has_value());
  EXPECT_TRUE(printing::logoBitmap(map(8, 2000, 2000), 576).has_value());
  EXPECT_FALSE(printing::logoBitmap(map(8, 2001, 2001), 576).has_value());
  EXPECT_FALSE(printing::logoBitmap(map(16, 2, 3), 576).has_value());

  const auto bitmap = printing::logoBitmap(map(9, 1, 2), 576);
  ASSERT_TRUE(bitmap.has_value());
  EXPECT_TRUE(bitmap->dot(0, 0));  // 0xAA: the leftmost dot is the highest bit
  EXPECT_FALSE(bitmap->dot(1, 0));
  // Dot 8 is the first one of the second byte, so this also checks the step from one byte of a row
  // to the next.
  EXPECT_TRUE(bitmap->dot(8, 0));
}

}  // namespace
