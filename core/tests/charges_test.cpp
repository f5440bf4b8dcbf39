/*
 * Checks the arithmetic behind percentage, room time and weighed charges, and the delivery rules
 * read from loosely typed settings. Most tests walk a table and use SCOPED_TRACE to name the
 * failing row. Money rows also open a CurrencyScope, because the same calculation ends in whole
 * units for UZS and in hundredths for USD. Delivery settings first pass through fromSettings,
 * which replaces unusable values instead of failing; the resulting terms then answer for fee, free
 * delivery and shortfall on one and the same order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/models/delivery_terms.h"
#include "core/utils/charges.h"
#include "currency_scope.h"

using core::DateTime;
using core::DeliveryMinimumShortfall;
using core::DeliveryQuantityUnit;
using core::DeliveryTerms;
using nlohmann::json;
using test_currency::CurrencyScope;

namespace {

TEST(Charges, RoundedPercentCharge) {
  struct Case {
    const char* code;
    double base;
    double percent;
    double charge;
  };
  // 12345 at 12.5 % is 1543.125 and gives 1543; 12355 at 10 % is 1235.5 and goes up to 1236. In
  // USD, 10.05 at 10 % is 1.005 and must give 1.01, although the nearest double lies just below
  // that half. A negative base or percentage charges nothing.
  const Case cases[] = {
      {"UZS", 150000, 10, 15000}, {"UZS", 0, 10, 0},        {"UZS", 150000, 0, 0},
      {"UZS", -100, 10, 0},       {"UZS", 100, -5, 0},      {"UZS", 12345, 12.5, 1543},
      {"UZS", 12355, 10, 1236},   {"USD", 10.05, 10, 1.01}, {"USD", 19.99, 15, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.base) + " at " +
                 std::to_string(c.percent));
    // The scope needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the charge is computed.
    CurrencyScope scope(c.code);
    EXPECT_EQ(core::roundedPercentCharge(c.base, c.percent), c.charge);
  }
}

TEST(Charges, BillableMinutesTruncateAndStayWithinSevenDays) {
  const DateTime start = DateTime::local(2025, 3, 5, 12, 0, 0);
  struct Case {
    const char* name;
    DateTime end;
    int64_t minutes;
  };
  // Part minutes are dropped: seven days less a second is 604799 seconds, or 10079 full minutes.
  // The result never leaves the range from 0 to 7 × 24 × 60 = 10080, so a reversed pair gives 0
  // and an eighth day adds nothing.
  const Case cases[] = {
      {"90 seconds", start.add(std::chrono::seconds(90)), 1},
      {"59 seconds", start.add(std::chrono::seconds(59)), 0},
      {"same time", start, 0},
      {"end before start", start.subtract(std::chrono::minutes(30)), 0},
      {"seven days less a second", start.add(std::chrono::seconds(7 * 86400 - 1)), 10079},
      {"seven days", start.add(std::chrono::hours(7 * 24)), 10080},
      {"eight days", start.add(std::chrono::hours(8 * 24)), 10080},
      // Instants count, not the zone marker of either end.
      {"utc end", start.toUtc().add(std::chrono::minutes(61)), 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::billableMinutes(start, c.end), c.minutes);
  }
  // The two ends of the date range are further apart than a 64-bit difference.
  const DateTime first = DateTime::fromMillisecondsSinceEpoch(-DateTime::kMaxMillis, true);
  const DateTime last = DateTime::fromMillisecondsSinceEpoch(DateTime::kMaxMillis, true);
  EXPECT_EQ(core::billableMinutes(first, last), 10080);
  // The reversed pair must land on the floor, not the cap. A difference that wrapped around would
  // change sign and could confuse the two.
  EXPECT_EQ(core::billableMinutes(last, first), 0);
}

TEST(Charges, RoomTimeCharge) {
  struct Case {
    const char* code;
    int64_t minutes;
    double hourly;
    double charge;
  };
  // The charge is rate × minutes / 60, rounded once at the end: 50000 for one minute is 833.33,
  // hence 833, and 10 for seven minutes is 1.1667, hence 1.17 in USD. Zero or negative minutes or
  // rates give 0.
  const Case cases[] = {
      {"UZS", 90, 60000, 90000},       {"UZS", 1, 0, 0},      {"UZS", 0, 60000, 0},
      {"UZS", -5, 60000, 0},           {"UZS", 1, -60000, 0}, {"UZS", 1, 50000, 833},
      {"UZS", 10080, 60000, 10080000}, {"USD", 1, 50, 0.83},  {"USD", 7, 10, 1.17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.minutes) + " min");
    CurrencyScope scope(c.code);
    EXPECT_EQ(core::roomTimeCharge(c.minutes, c.hourly), c.charge);
  }
}

TEST(Charges, RoundWeightKgToWholeGrams) {
  struct Case {
    double weight;
    double rounded;
  };
  // Halves move away from zero on both sides, so -0.0005 becomes -0.001. Multiplying 1e306 by 1000
  // would exceed the range of a double, so such a weight must come back unchanged instead of as
  // infinity.
  const Case cases[] = {
      // 0.5005 × 1000 is 500.49999999999994 until the 15-digit text makes it 500.5.
      {0.5005, 0.501},   {0.2344, 0.234}, {2.0, 2.0},     {1.0005, 1.001},
      {-0.0005, -0.001}, {0.0004, 0.0},   {1e306, 1e306}, {-1e306, -1e306},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    EXPECT_EQ(core::roundWeightKg(c.weight), c.rounded);
  }
  // NaN is unequal to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(core::roundWeightKg(std::nan(""))));
  EXPECT_EQ(core::roundWeightKg(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
}

TEST(Charges, WeighedLineTotal) {
  struct Case {
    const char* code;
    // Without a value the line is priced by weight; with one, price and weight no longer matter.
    std::optional<double> entered;
    double pricePerKg;
    double weight;
    double modifiersTotal;
    double total;
  };
  // The weight is rounded to grams before it is multiplied: 0.2344 kg counts as 0.234, so 80000
  // per kg gives 18720 and not 18752. Likewise 0.5005 kg counts as 0.501, giving 40080, and the
  // modifiers bring it to 41080. An entered amount gets the modifiers added too, and is rounded to
  // the currency: 5.005 becomes 5.01.
  const Case cases[] = {
      // An entered amount wins over price × weight (which would be 24 000).
      {"UZS", 25000.0, 80000, 0.3, 0, 25000},
      {"UZS", 25000.0, 80000, 0.3, 2000, 27000},
      {"UZS", std::nullopt, 80000, 0.3, 0, 24000},
      {"UZS", std::nullopt, 80000, 0.2344, 0, 18720},
      {"UZS", std::nullopt, 80000, 0.5005, 1000, 41080},
      {"UZS", std::nullopt, 33333, 0.333, 0, 11100},
      {"USD", std::nullopt, 12.99, 0.333, 0, 4.33},
      {"USD", 5.005, 12.99, 0.333, 0, 5.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.total));
    CurrencyScope scope(c.code);
    EXPECT_EQ(core::weighedLineTotal(c.entered, c.pricePerKg, c.weight, c.modifiersTotal), c.total);
  }
  CurrencyScope scope("UZS");
  // Leaving out the modifiers total is the same as passing 0.
  EXPECT_EQ(core::weighedLineTotal(std::nullopt, 80000, 0.3), 24000);
}

TEST(DeliveryTerms, NumbersAreReadFromNumbersAndTexts) {
  struct Case {
    const char* name;
    json value;
    double read;
  };
  // A text counts only if all of it, blanks at the ends aside, is a finite decimal number: "12abc"
  // gives 0 and not 12, and "1e400" gives 0 and not infinity. A flag is not a number either, so
  // true gives 0. Negative numbers are kept as they are at this stage.
  const Case cases[] = {
      {"integer", 10000, 10000},
      {"real", 200000.5, 200000.5},
      {"negative", -5, -5},
      {"text", "200000", 200000},
      {"text with blanks", " 1.5e3 ", 1500},
      {"text with plus", "+5", 5},
      {"text negative real", "-2.25", -2.25},
      {"text point first", ".5", 0.5},
      {"text not a number", "abc", 0},
      {"text with trailing letters", "12abc", 0},
      {"empty text", "", 0},
      {"hexadecimal text", "0x10", 0},
      {"infinite text", "Infinity", 0},
      {"not-a-number text", "NaN", 0},
      {"overflowing text", "1e400", 0},
      {"flag", true, 0},
      {"null", nullptr, 0},
      {"list", json::array({5}), 0},
      {"object", json::object({{"v", 5}}), 0},
  };
  // This order must match that of the values array below, since the two are paired by index.
  const char* keys[] = {"deliveryFee", "freeDeliveryThreshold", "freeDeliveryFromItems",
                        "minOrderAmount", "minOrderItems"};
  for (const auto& c : cases) {
    for (const char* key : keys) {
      SCOPED_TRACE(std::string(c.name) + " under " + key);
      // One key is set at a time and the other four fields must stay 0, so a value read into the
      // wrong field is noticed.
      const DeliveryTerms terms = DeliveryTerms::fromSettings(json::object({{key, c.value}}));
      const double values[] = {terms.deliveryFee, terms.freeDeliveryThreshold,
                               terms.freeDeliveryFromItems, terms.minOrderAmount,
                               terms.minOrderItems};
      for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(values[i], std::string(keys[i]) == key ? c.read : 0.0) << keys[i];
      }
    }
  }
}

TEST(DeliveryTerms, UnitAndNoteAreReadLeniently) {
  struct Case {
    const char* name;
    json unit;
    DeliveryQuantityUnit expected;
  };
  // Blanks around the word and letter case are ignored, but the whole word must match: "weights"
  // is already piece. Whatever is not recognised, including values that are not text, also falls
  // back to piece.
  const Case cases[] = {
      {"lower case", "weight", DeliveryQuantityUnit::weight},
      {"mixed case with blanks", " WeIgHt\t", DeliveryQuantityUnit::weight},
      {"upper case", "WEIGHT", DeliveryQuantityUnit::weight},
      {"piece", "PIECE", DeliveryQuantityUnit::piece},
      {"longer word", "weights", DeliveryQuantityUnit::piece},
      {"number", 1, DeliveryQuantityUnit::piece},
      {"null", nullptr, DeliveryQuantityUnit::piece},
      {"flag", true, DeliveryQuantityUnit::piece},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::deliveryQuantityUnitFromWire(c.unit), c.expected);
    EXPECT_EQ(DeliveryTerms::fromSettings(json::object({{"deliveryQuantityUnit", c.unit}}))
                  .deliveryQuantityUnit,
              c.expected);
  }
  EXPECT_EQ(core::toString(DeliveryQuantityUnit::weight), "DeliveryQuantityUnit.weight");
  EXPECT_EQ(core::toString(DeliveryQuantityUnit::piece), "DeliveryQuantityUnit.piece");

  EXPECT_EQ(
      DeliveryTerms::fromSettings(json::object({{"deliveryNote", "Ring twice"}})).deliveryNote,
      "Ring twice");
  // An empty note is kept as an empty text, distinct from the absent note that a number or a
  // missing key gives.
  EXPECT_EQ(DeliveryTerms::fromSettings(json::object({{"deliveryNote", ""}})).deliveryNote, "");
  EXPECT_EQ(DeliveryTerms::fromSettings(json::object({{"deliveryNote", 5}})).deliveryNote,
            std::nullopt);
  EXPECT_EQ(DeliveryTerms::fromSettings(json::object()).deliveryNote, std::nullopt);

  // Settings that are not an object give plain defaults instead of an exception, even a text that
  // happens to equal a known key.
  for (const json& notObject : {json(nullptr), json::array({1}), json("deliveryFee")}) {
    SCOPED_TRACE(notObject.dump());
    EXPECT_EQ(DeliveryTerms::fromSettings(notObject), DeliveryTerms{});
  }
}

// One order and the three answers expected for it. An empty shortfall means that no minimum is
// missed or that none applies. A filled one carries the required minimum, not the missing part:
// 40000 against a minimum of 50000 reports 50000.
struct DeliveryCase {
  const char* name;
  json settings;
  bool isDelivery;
  int64_t pieces;
  double amount;
  double weight;
  double fee;
  bool free;
  std::optional<DeliveryMinimumShortfall> shortfall;
};

class DeliveryOrder : public testing::TestWithParam<DeliveryCase> {};

// A zero fee does not imply free delivery. Free means that a configured fee was waived, so pickup,
// an empty order and settings without a fee give fee 0 with free false.
TEST_P(DeliveryOrder, FeeFreeDeliveryAndShortfall) {
  const auto& c = GetParam();
  const DeliveryTerms terms = DeliveryTerms::fromSettings(c.settings);
  EXPECT_EQ(terms.feeFor(c.isDelivery, c.pieces, c.amount, c.weight), c.fee);
  EXPECT_EQ(terms.isFreeFor(c.isDelivery, c.pieces, c.amount, c.weight), c.free);
  EXPECT_EQ(terms.minimumShortfall(c.isDelivery, c.pieces, c.amount, c.weight), c.shortfall);
}

const json kThresholdAsText = {{"deliveryFee", 10000}, {"freeDeliveryThreshold", "200000"}};
// The amount is compared first: 2 pieces for 40000 miss both minimums, yet only the amount is
// reported.
const json kMinimums = {{"deliveryFee", 10000}, {"minOrderAmount", 50000}, {"minOrderItems", 3}};
// Both item limits are compared with kilograms here, so 2.0 kg in one piece reaches them while ten
// pieces of 1.5 kg do not.
const json kByWeight = {{"deliveryFee", 10000},
                        {"freeDeliveryFromItems", 2},
                        {"minOrderItems", 2},
                        {"deliveryQuantityUnit", " weight "}};
// No unit is given, so pieces count and the 9 kg in the row with four pieces earn nothing.
const json kFromPieces = {{"deliveryFee", 10000}, {"freeDeliveryFromItems", 5}};

constexpr auto kPiece = DeliveryQuantityUnit::piece;
constexpr auto kWeight = DeliveryQuantityUnit::weight;

// Limits are inclusive: 200000 reaches the threshold and 199999.99 does not. An order is empty
// when both pieces and weight are 0, and it then gets no fee, no free delivery and no shortfall,
// even with an amount of 300000. Half a kilogram with 0 pieces is enough to make it a real order
// that pays the fee.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryOrder,
    testing::Values(
        DeliveryCase{"ThresholdReached", kThresholdAsText, true, 1, 200000, 0, 0, true, {}},
        DeliveryCase{"ThresholdMissed", kThresholdAsText, true, 1, 199999.99, 0, 10000, false, {}},
        DeliveryCase{"NotDelivery", kMinimums, false, 1, 100, 0, 0, false, {}},
        DeliveryCase{"EmptyOrder", kMinimums, true, 0, 0, 0, 0, false, {}},
        DeliveryCase{"EmptyOrderWithThreshold", kThresholdAsText, true, 0, 300000, 0, 0, false, {}},
        DeliveryCase{
            "WeightOnlyIsNotEmpty", kThresholdAsText, true, 0, 1000, 0.5, 10000, false, {}},
        DeliveryCase{"FreeFromPieces", kFromPieces, true, 5, 1000, 0, 0, true, {}},
        DeliveryCase{"ShortOfFreePieces", kFromPieces, true, 4, 1000, 9, 10000, false, {}},
        // By weight: 1.5 kg in 10 pieces earns no free delivery and misses the minimum.
        DeliveryCase{"WeightCompared", kByWeight, true, 10, 90000, 1.5, 10000, false,
                     DeliveryMinimumShortfall{false, 2, kWeight}},
        DeliveryCase{"WeightReached", kByWeight, true, 1, 90000, 2.0, 0, true, {}},
        DeliveryCase{"AmountBeforeQuantity", kMinimums, true, 2, 40000, 0, 10000, false,
                     DeliveryMinimumShortfall{true, 50000, kPiece}},
        DeliveryCase{"QuantityShort", kMinimums, true, 2, 60000, 0, 10000, false,
                     DeliveryMinimumShortfall{false, 3, kPiece}},
        DeliveryCase{"MinimumsMet", kMinimums, true, 3, 50000, 0, 10000, false, {}},
        DeliveryCase{
            "NoFeeConfigured", json{{"freeDeliveryThreshold", 100}}, true, 1, 500, 0, 0, false, {}},
        DeliveryCase{"NegativeValuesActAsNone",
                     json{{"deliveryFee", -5}, {"minOrderAmount", -1}, {"minOrderItems", "-3"}},
                     true,
                     1,
                     10,
                     0,
                     0,
                     false,
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
