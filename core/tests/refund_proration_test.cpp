/*
 * Checks the arithmetic of refunds: how a refund takes its part of an order's discount and
 * charges, how a discount is spread over lines, and how much of a line has already been returned.
 * Tables fix exact results for named edge cases, and a randomized run checks properties of the
 * spreading that must hold for arbitrary lines. The last test covers the text form that strikes a
 * line through. Money results depend on a process-wide currency, so the proration cases set it
 * before they compute.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/utils/refund_proration.h"
#include "currency_scope.h"

namespace {

using core::RefundProration;
using nlohmann::json;

// One row gives the inputs of both calls, the expected parts and the expected total.
struct ProrationCase {
  const char* name;
  const char* currency;
  // The ratio of the first two decides the discount share: 30 of 100 with a discount of 10 gives
  // 3. With an order gross of 0 there is no ratio, and the expected discount and charges are all
  // 0.
  double refundGross, orderGross, discount, service, room, delivery;
  // None leaves the proration as it is. A value can raise a full refund but does not lower it:
  // with 50 paid, a refund of 95 stays 95.
  std::optional<double> paid;
  RefundProration expected;
  // Written out on its own and not computed from `expected`, so that `netRefund()` is tested too.
  // It is items minus discount plus the three charges, and not below zero: 100 - 10 + 5 + 7 + 9 =
  // 111.
  double net;
};

class ProrateRefund : public testing::TestWithParam<ProrationCase> {};

TEST_P(ProrateRefund, SplitsDiscountAndChargesAndMeetsWhatWasPaid) {
  const auto& c = GetParam();
  // Money rounding follows the process-wide currency.
  test_currency::CurrencyScope currency(c.currency);
  // The order matters: reconciling needs the finished proration, since it compares that net amount
  // with what was paid and adjusts full refunds only.
  const RefundProration p = core::reconcileFullRefundWithPaid(
      core::prorateRefund(c.refundGross, c.orderGross, c.discount, c.service, c.room, c.delivery),
      c.paid);
  // The amounts come from divisions and subtractions such as 1 - 0.33, so they are compared within
  // a few units in the last place and not bit by bit.
  EXPECT_DOUBLE_EQ(p.itemsGross, c.expected.itemsGross);
  EXPECT_DOUBLE_EQ(p.discountShare, c.expected.discountShare);
  EXPECT_DOUBLE_EQ(p.serviceRefund, c.expected.serviceRefund);
  EXPECT_DOUBLE_EQ(p.roomRefund, c.expected.roomRefund);
  EXPECT_DOUBLE_EQ(p.deliveryRefund, c.expected.deliveryRefund);
  EXPECT_EQ(p.isFull, c.expected.isFull);
  EXPECT_DOUBLE_EQ(p.netRefund(), c.net);
}

constexpr auto kNone = std::nullopt;

// Rounding follows the currency: a third of 100 is 33 in UZS, a third of 1 is 0.33 in USD. A
// refund counts as full when it is at most one unit short, so 99.2 of 100 gets its charges and
// 98.99 does not. The latter still has a discount share of 10, because 9.899 rounds up. In the
// raised case the proration gives 100 - 10 + 5 = 95 against 96.5 paid, and the gap of 1.5 goes to
// the service charge, making 6.5. Against 95.6 the gap is 0.6, below one, and nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Table, ProrateRefund,
    testing::Values(
        ProrationCase{"Partial", "UZS", 30, 100, 10, 5, 0, 0, kNone, {30, 3, 0, 0, 0, false}, 27},
        ProrationCase{
            "PartialRoundsTheShare", "UZS", 1, 3, 100, 0, 0, 0, kNone, {1, 33, 0, 0, 0, false}, 0},
        ProrationCase{
            "PartialInCents", "USD", 1, 3, 1, 0, 0, 0, kNone, {1, 0.33, 0, 0, 0, false}, 0.67},
        ProrationCase{
            "PartialGivesNoCharges", "UZS", 50, 100, 0, 5, 7, 9, 200, {50, 0, 0, 0, 0, false}, 50},
        ProrationCase{"FullWithinOneUnit",
                      "UZS",
                      99.2,
                      100,
                      10,
                      5,
                      0,
                      0,
                      kNone,
                      {99.2, 10, 5, 0, 0, true},
                      94.2},
        ProrationCase{"JustShortOfFull",
                      "UZS",
                      98.99,
                      100,
                      10,
                      5,
                      0,
                      0,
                      kNone,
                      {98.99, 10, 0, 0, 0, false},
                      88.99},
        ProrationCase{"FullGivesEveryCharge",
                      "UZS",
                      100,
                      100,
                      10,
                      5,
                      7,
                      9,
                      kNone,
                      {100, 10, 5, 7, 9, true},
                      111},
        ProrationCase{"FullClampsNegativeCharges",
                      "UZS",
                      100,
                      100,
                      -10,
                      -5,
                      -7,
                      -9,
                      kNone,
                      {100, 0, 0, 0, 0, true},
                      100},
        ProrationCase{"FullRaisedToWhatWasPaid",
                      "USD",
                      100,
                      100,
                      10,
                      5,
                      0,
                      0,
                      96.5,
                      {100, 10, 6.5, 0, 0, true},
                      96.5},
        ProrationCase{"GapBelowOneKeepsTheProration",
                      "USD",
                      100,
                      100,
                      10,
                      5,
                      0,
                      0,
                      95.6,
                      {100, 10, 5, 0, 0, true},
                      95},
        ProrationCase{
            "PaidBelowTheRefund", "USD", 100, 100, 10, 5, 0, 0, 50, {100, 10, 5, 0, 0, true}, 95},
        ProrationCase{
            "PartialIsNeverRaised", "UZS", 30, 100, 10, 5, 0, 0, 1000, {30, 3, 0, 0, 0, false}, 27},
        ProrationCase{"NoOrderGross", "UZS", 20, 0, 10, 5, 5, 5, 500, {20, 0, 0, 0, 0, false}, 20},
        ProrationCase{
            "NegativeSumIsZero", "UZS", 0, 100, 500, 0, 0, 0, kNone, {0, 0, 0, 0, 0, false}, 0},
        ProrationCase{"ChargesNotANumberAreZero",
                      "UZS",
                      100,
                      100,
                      0,
                      NAN,
                      NAN,
                      NAN,
                      kNone,
                      {100, 0, 0, 0, 0, true},
                      100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefundProrationNet, IsNeverNegative) {
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  // The sum here is 0 - 5, held at 0.
  EXPECT_EQ((RefundProration{0, 5, 0, 0, 0, false}.netRefund()), 0.0);
  // A negative charge can also pull the sum down: 10 - 5 - 20 + 1 + 1 = -13.
  EXPECT_EQ((RefundProration{10, 5, -20, 1, 1, false}.netRefund()), 0.0);
}

// `shares` runs parallel to `amounts`, with a 0 for lines that get nothing.
struct ShareCase {
  const char* name;
  std::vector<double> amounts;
  double discount;
  std::vector<double> shares;
};

class DistributeDiscount : public testing::TestWithParam<ShareCase> {};

TEST_P(DistributeDiscount, GivesOneShareByLine) {
  // Compares size and values exactly; the expected shares are whole or end in .5, which a double
  // holds without error.
  EXPECT_EQ(core::distributeDiscount(GetParam().amounts, GetParam().discount), GetParam().shares);
}

// Lines before the last positive one get a rounded share, and that last one takes what remains.
// For 60, 30 and 10 with a discount of 7, the shares 4.2 and 2.1 round to 4 and 2, leaving 1. With
// four lines of 1 and a discount of 2, each 0.5 would round up to 1, so after two lines nothing is
// left to give. A discount of 2.5 over two equal lines gives 1 and then 1.5, so the fraction lands
// on the last. A discount of 5 on lines worth 2 is cut to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DistributeDiscount,
    testing::Values(ShareCase{"Proportional", {60, 30, 10}, 7, {4, 2, 1}},
                    ShareCase{"OnlyOnePositiveLine", {0, 50, -5}, 3, {0, 3, 0}},
                    ShareCase{"RemainderOnTheLastPositiveLine", {1, 1, 1}, 2, {1, 1, 0}},
                    // Each of the first three would round half up to 1: capped at the discount.
                    ShareCase{"HalvesNeverHandOutMoreThanGiven", {1, 1, 1, 1}, 2, {1, 1, 0, 0}},
                    ShareCase{"LastPositiveLineIsNotTheLastLine", {30, 70, 0}, 10, {3, 7, 0}},
                    ShareCase{"FractionalDiscountRestsOnTheRemainderLine", {50, 50}, 2.5, {1, 1.5}},
                    ShareCase{"CappedAtTheLines", {1, 1}, 5, {1, 1}},
                    ShareCase{"ZeroDiscount", {10, 20}, 0, {0, 0}},
                    ShareCase{"NegativeDiscount", {10, 20}, -3, {0, 0}},
                    ShareCase{"DiscountNotANumber", {10, 20}, NAN, {0, 0}},
                    ShareCase{"NoPositiveLine", {0, -1}, 5, {0, 0}}, ShareCase{"Empty", {}, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DistributeDiscountInvariant, SharesSumExactlyToTheDiscountAndStayWithinEachLine) {
  // A fixed seed repeats the same rounds from run to run, so a failing round can be reproduced.
  // Another standard library may draw other values from the same seed, since the distributions are
  // not specified exactly.
  std::mt19937_64 random(20250305);
  std::uniform_int_distribution<int> lineCount(1, 12);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<double> price(0.5, 500000);
  for (int round = 0; round < 20000; ++round) {
    std::vector<double> amounts(static_cast<size_t>(lineCount(random)));
    double positive = 0;
    for (double& a : amounts) {
      // Out of ten kinds, one gives a zero line, one a negative line, four a whole price and four
      // a price with cents.
      const int k = kind(random);
      a = k == 0   ? 0
          : k == 1 ? -std::round(price(random))
          : k < 6  ? std::round(price(random))
                   : std::round(price(random) * 100) / 100;
      if (a > 0) positive += a;
    }
    // Without a positive line there is nothing to spread a discount over.
    if (positive <= 0) continue;
    std::uniform_real_distribution<double> share(0, 1);
    // A whole number from 0 up to the sum of the positive lines, so the cut to the lines' worth
    // never applies and the shares must add up to the full discount.
    const double discount = std::floor(positive * share(random));
    SCOPED_TRACE("round " + std::to_string(round) + " discount " + std::to_string(discount));
    const std::vector<double> shares = core::distributeDiscount(amounts, discount);
    // Must come first and be fatal, because the loop uses one index for both vectors.
    ASSERT_EQ(shares.size(), amounts.size());
    double sum = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
      ASSERT_GE(shares[i], 0);
      // Zero and negative lines may not receive a share.
      if (!(amounts[i] > 0)) {
        ASSERT_EQ(shares[i], 0);
      }
      sum += shares[i];
    }
    // An exact comparison on purpose: a sum that drifts by the smallest floating-point error fails
    // the round.
    ASSERT_EQ(sum, discount);
  }
}

// Without a weight the line is counted by quantity; a weight above zero makes the weight its
// measure.
core::OrderItem line(std::string id, int64_t quantity, std::optional<double> weight = {}) {
  core::OrderItem i;
  i.id = std::move(id);
  i.productId = "p";
  i.productName = "P";
  i.quantity = quantity;
  i.weight = weight;
  return i;
}

// A is returned twice, once under an id with spaces around it, giving 2 of 3. W adds up weights,
// 0.5 + 0.25 = 0.75 of 1.5. Z has a weight of 0, so it counts by quantity and the entry's 0.3 is
// ignored. N has no entry and still gets a state, with 0 returned. Entries with an unknown, blank
// or absent id add nothing, and the blank one does not fail over its text quantity.
TEST(ReturnedByItem, SumsTheReturnedQuantityOrWeightOfEveryLine) {
  const core::List<core::OrderItem> items{line("A", 3), line("W", 1, 1.5), line("N", 2),
                                          line("Z", 4, 0)};
  const auto states = core::returnedByItem(
      items,
      {json{{"orderItemId", "A"}, {"quantity", 1}}, json{{"orderItemId", "  A "}, {"quantity", 1}},
       json{{"orderItemId", "W"}, {"quantity", 1}, {"weight", 0.5}},
       json{{"orderItemId", "W"}, {"quantity", 1}, {"weight", 0.25}},
       json{{"orderItemId", "Z"}, {"quantity", 1}, {"weight", 0.3}},
       json{{"orderItemId", "ghost"}, {"quantity", 9}},
       json{{"orderItemId", "  "}, {"quantity", "ignored"}}, json{{"quantity", 5}}});
  // Four lines give four states; the unknown id "ghost" must not add a fifth. The check is fatal
  // so that the lookups below start from the right set.
  ASSERT_EQ(states.size(), 4u);
  struct Expect {
    const char* id;
    double returned, line;
    bool byWeight;
  };
  for (const Expect& e : {Expect{"A", 2, 3, false}, Expect{"W", 0.75, 1.5, true},
                          Expect{"N", 0, 2, false}, Expect{"Z", 1, 4, false}}) {
    SCOPED_TRACE(e.id);
    const auto& s = states.at(e.id);
    EXPECT_DOUBLE_EQ(s.returnedAmount, e.returned);
    EXPECT_DOUBLE_EQ(s.lineAmount, e.line);
    EXPECT_EQ(s.byWeight, e.byWeight);
  }
}

// The entry with a null weight counts as the return of the whole line, and the 0.5 from the other
// entry is not added on top: the result is 1.5, not 2.
TEST(ReturnedByItem, AWeighedLineReturnedWithoutAWeightIsReturnedWhole) {
  const core::List<core::OrderItem> items{line("W", 1, 1.5)};
  const auto states = core::returnedByItem(
      items, {json{{"orderItemId", "W"}, {"quantity", 1}, {"weight", 0.5}},
              json{{"orderItemId", "W"}, {"quantity", 1}, {"weight", nullptr}}});
  EXPECT_DOUBLE_EQ(states.at("W").returnedAmount, 1.5);
}

// The second line is weighed and the first is not, so `byWeight` shows which one won. The entry
// names no weight and therefore returns all 2.0 of it.
TEST(ReturnedByItem, ALaterLineWithTheSameIdReplacesTheEarlier) {
  const auto states =
      core::returnedByItem({line("A", 3), line("A", 1, 2.0)}, {json{{"orderItemId", "A"}}});
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(states.at("A").byWeight);
  EXPECT_DOUBLE_EQ(states.at("A").returnedAmount, 2.0);
}

// A wrong type is an error, unlike the unknown or absent ids that are passed over. This holds for
// the id, the quantity and the weight.
TEST(ReturnedByItem, FailsOnWronglyTypedEntries) {
  const core::List<core::OrderItem> items{line("A", 1)};
  for (const json& bad : {json{{"orderItemId", 5}}, json{{"orderItemId", json::array()}},
                          json{{"orderItemId", "A"}, {"quantity", "1"}},
                          json{{"orderItemId", "A"}, {"weight", true}}}) {
    SCOPED_TRACE(bad.dump());
    // The valid entry in front shows that one bad entry fails the whole call, with no partial
    // result returned.
    EXPECT_THROW(core::returnedByItem(items, {json{{"orderItemId", "A"}}, bad}),
                 core::RecordReadError);
  }
}

TEST(StrikeThroughText, MarksEveryCharacter) {
  // A combining character follows the one it is drawn over, so the mark comes after each
  // character, also after the last. Empty text stays empty.
  const std::string mark = "\xCC\xB6";  // U+0336
  // The Cyrillic letters take two bytes each and the emoji four, yet each gets a single mark, so
  // the function has to step by code point and not by byte. In the last case 0xFF, which never
  // occurs in UTF-8, turns into U+FFFD and is then marked like any other character.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Tea", "T" + mark + "e" + mark + "a" + mark},
      {"Ош", "О" + mark + "ш" + mark},
      // An emoji outside the basic plane is one character, not two halves.
      {"\xF0\x9F\x8D\x95", "\xF0\x9F\x8D\x95" + mark},
      // A stray byte becomes one replacement character, so the result stays well-formed.
      {"a\xFF", "a" + mark + "\xEF\xBF\xBD" + mark},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(core::strikeThroughText(text), expected);
  }
}

}  // namespace
