/*
 * Pins how a combo price is split over its slots in whole hundredths, with nothing lost or gained.
 * The price is rounded, a slot takes the floor of its share, the slot with the largest share
 * absorbs the remainder, surcharges are added, and the units of a slot are split into at most two
 * prices. Tables fix exact lines for chosen edge cases. The random test works out the slot amounts
 * independently and checks the returned lines against them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>

#include "core/utils/combo_pricing.h"

using core::allocateCombo;
using core::ComboLine;
using core::ComboSlotSpec;

namespace {

// A line as whole hundredths, so that expectations compare exactly.
struct Line {
  std::string slotId;
  int64_t quantity;
  int64_t cents;
  std::optional<double> weight;
  // Needed for comparing vectors of lines; the weight is compared exactly, and an absent weight
  // differs from 0.
  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& l, std::ostream* os) {
  *os << l.slotId << ": " << l.quantity << " x " << l.cents;
  if (l.weight) *os << " (" << *l.weight << " kg)";
}

// Rounding is needed because 0.29 * 100 is slightly below 29 in double arithmetic and truncation
// would give 28. It would also mask a price that is not whole hundredths, so the random test
// checks that separately.
int64_t centsOf(double unitPrice) {
  return std::llround(unitPrice * 100);
}

// Product and variant are left out here and have their own checks below.
std::vector<Line> linesOf(const core::List<ComboLine>& lines) {
  std::vector<Line> out;
  for (const auto& l : lines) out.push_back({l.slotId, l.quantity, centsOf(l.unitPrice), l.weight});
  return out;
}

ComboSlotSpec slot(std::string slotId, double share, int64_t quantity = 1, double delta = 0,
                   std::optional<double> weight = std::nullopt) {
  // The product id must be built before slotId is moved from in the return statement.
  std::string productId = "p-" + slotId;
  return ComboSlotSpec{
      std::move(slotId), std::move(productId), std::nullopt, share, quantity, delta, weight};
}

TEST(ComboRounding, HundredthsAsTheProductFalls) {
  struct Case {
    double x;
    double rounded;
    int64_t cents;
  };
  // The product with 100 is rounded as it comes out, without repairing it first: 10.075 gives 1007
  // because its product falls just below the half. This differs from the charge functions, where
  // 1.005 becomes 1.01. The sign of -0.0 is not checked, since it compares equal to 0.0.
  const Case cases[] = {
      {1.005, 1.00, 100},  // 100.49999999999999 in double arithmetic
      {0.125, 0.13, 13},   // a true half, away from zero
      {-0.125, -0.13, -13}, {0.285, 0.28, 28}, {10.075, 10.07, 1007},       {9.99, 9.99, 999},
      {0.0, 0.0, 0},        {-0.004, -0.0, 0}, {45000.0, 45000.0, 4500000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(core::roundCents(c.x), c.rounded);
    EXPECT_EQ(core::toCents(c.x), c.cents);
  }
}

TEST(ComboRounding, AmountsBeyondTheIntegerRangeFail) {
  // In hundredths, -1e17 is -1e19, below the smallest 64-bit integer of about -9.22e18. The
  // conversion must throw, as casting such a value is undefined in C++.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -1e17, 1e300}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(core::toCents(bad), std::out_of_range);
    EXPECT_THROW(allocateCombo({slot("s", 100)}, bad), std::out_of_range);
  }
  // The price is fine here, but the share of it is out of range, so the failure must also come
  // from the slot amounts.
  EXPECT_THROW(allocateCombo({slot("s", 1e300)}, 10), std::out_of_range);
}

TEST(ComboAllocation, WorkedExample) {
  // 999 hundredths give floors of 399, 399 and 199, which leaves 2. The largest share is a tie at
  // 40, so the smaller id s1 gets them: 401, plus a surcharge of 50, is 451. s3 splits 199 over
  // two units as 99 and 100. Lines keep the order of the slots as given.
  const auto lines =
      allocateCombo({slot("s2", 40), slot("s1", 40, 1, 0.50), slot("s3", 20, 2)}, 9.99);
  EXPECT_EQ(linesOf(lines), (std::vector<Line>{{"s2", 1, 399, std::nullopt},
                                               {"s1", 1, 451, std::nullopt},
                                               {"s3", 1, 99, std::nullopt},
                                               {"s3", 1, 100, std::nullopt}}));
  EXPECT_EQ(lines[0].productId, "p-s2");
  EXPECT_EQ(lines[3].unitPrice, 1.0);
  EXPECT_EQ(lines[2].unitPrice, 0.99);
}

TEST(ComboAllocation, EmptySlotListIsRefused) {
  // Caught by hand because the message text is part of what is checked. FAIL ends the test if
  // nothing is thrown.
  try {
    allocateCombo({}, 100);
    FAIL() << "an empty slot list must fail";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Combo slotsiz bo'lishi mumkin emas");
  }
}

struct AllocationCase {
  const char* name;
  std::vector<ComboSlotSpec> slots;
  double price;
  std::vector<Line> lines;
};

void PrintTo(const AllocationCase& c, std::ostream* os) {
  *os << c.name;
}

class ComboAllocationEdge : public testing::TestWithParam<AllocationCase> {};

TEST_P(ComboAllocationEdge, GivesExactLines) {
  const auto& c = GetParam();
  EXPECT_EQ(linesOf(allocateCombo(c.slots, c.price)), c.lines);
}

const auto kNone = std::nullopt;

// Shares of 50 and 60 on 1000 hundredths take 1100, so the larger gives back 100; shares of 10 and
// 30 take 400, so the larger gains 600. In a tie ids compare as text, which puts s10 before s2.
// For the negative slot, 100 - 201 = -101 splits into -51 and -50: the division rounds down, so
// the cheaper line still comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboAllocationEdge,
    testing::Values(
        AllocationCase{
            "HalfCentRoundsAwayFromZero", {slot("s", 100)}, 0.125, {{"s", 1, 13, kNone}}},
        AllocationCase{"JustBelowHalfRoundsDown", {slot("s", 100)}, 1.005, {{"s", 1, 100, kNone}}},
        AllocationCase{
            "ZeroShareTakesTheWholeRemainder", {slot("s", 0)}, 10, {{"s", 1, 1000, kNone}}},
        AllocationCase{"OverfullSharesGiveBackFromTheLargest",
                       {slot("a", 50), slot("b", 60)},
                       10,
                       {{"a", 1, 500, kNone}, {"b", 1, 500, kNone}}},
        AllocationCase{"UnderfullSharesTopUpTheLargest",
                       {slot("a", 10), slot("b", 30)},
                       10,
                       {{"a", 1, 100, kNone}, {"b", 1, 900, kNone}}},
        AllocationCase{"ThreeUnitsSplitCheaperFirst",
                       {slot("s", 100, 3)},
                       1,
                       {{"s", 2, 33, kNone}, {"s", 1, 34, kNone}}},
        AllocationCase{"FourUnitsShareEvenly", {slot("s", 100, 4)}, 1, {{"s", 4, 25, kNone}}},
        AllocationCase{"WeighedSlotIsOneLineWhateverItsQuantity",
                       {slot("s", 100, 5, 0, 0.3)},
                       2.5,
                       {{"s", 1, 250, 0.3}}},
        AllocationCase{
            "ZeroWeightIsAnOrdinaryLine", {slot("s", 100, 2, 0, 0.0)}, 1, {{"s", 2, 50, kNone}}},
        AllocationCase{"ZeroQuantityCountsAsOne", {slot("s", 100, 0)}, 0.5, {{"s", 1, 50, kNone}}},
        AllocationCase{
            "NegativeQuantityCountsAsOne", {slot("s", 100, -3)}, 0.5, {{"s", 1, 50, kNone}}},
        AllocationCase{"SurchargeIsRoundedBeforeItIsAdded",
                       {slot("s", 100, 1, 0.125)},
                       1,
                       {{"s", 1, 113, kNone}}},
        AllocationCase{"TieGoesToTheSmallestSlotId",
                       {slot("s2", 50), slot("s10", 50), slot("s1", 0)},
                       0.01,
                       {{"s2", 1, 0, kNone}, {"s10", 1, 1, kNone}, {"s1", 1, 0, kNone}}},
        // U+1F600 is a surrogate pair (D83D DE00) and sorts before U+FF21 by
        // UTF-16 code unit, although its UTF-8 bytes sort after.
        AllocationCase{"TieComparesByUtf16CodeUnit",
                       {slot("\uFF21", 50), slot("\U0001F600", 50)},
                       0.01,
                       {{"\uFF21", 1, 0, kNone}, {"\U0001F600", 1, 1, kNone}}},
        AllocationCase{"ShorterIdWinsATieOnItsPrefix",
                       {slot("ab", 50), slot("a", 50)},
                       0.01,
                       {{"ab", 1, 0, kNone}, {"a", 1, 1, kNone}}},
        // A reduction larger than the slot's share brings it below zero; its
        // lines must still add up to it exactly.
        AllocationCase{"NegativeSlotStillAddsUp",
                       {slot("s", 100, 2, -2.01)},
                       1,
                       {{"s", 1, -51, kNone}, {"s", 1, -50, kNone}}},
        AllocationCase{
            "NegativeSlotEvenSplit", {slot("s", 100, 3, -4)}, 1, {{"s", 3, -100, kNone}}}),
    [](const testing::TestParamInfo<AllocationCase>& info) {
      // googletest requires these names to be unique within the suite.
      return std::string(info.param.name);
    });

// Three units of 100 hundredths come out as two lines, 33 twice and 34 once, so the ids are
// checked on a split slot as well.
TEST(ComboAllocation, KeepsProductAndVariantOnEveryLine) {
  ComboSlotSpec s = slot("s", 100, 3);
  s.productId = "plov";
  s.variantId = "big";
  for (const auto& line : allocateCombo({s}, 1)) {
    EXPECT_EQ(line.slotId, "s");
    EXPECT_EQ(line.productId, "plov");
    EXPECT_EQ(line.variantId, "big");
    EXPECT_EQ(line.weight, std::nullopt);
  }
}

// Random slot lists, shares that rarely add up to 100, reductions, zero and
// negative quantities, weights: every slot's lines add up to its amount and
// the whole to the rounded price plus the rounded surcharges.
TEST(ComboAllocation, RandomSlotListsAddUpExactly) {
  // The fixed seed makes a failing round repeatable with the same standard library; the
  // distributions may differ between libraries.
  std::mt19937_64 rng(6123);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  auto pick = [&](int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
  };
  auto money = [&](double lo, double hi) {
    // Mostly whole hundredths, sometimes a third decimal to exercise rounding.
    const double scale = pick(0, 3) == 0 ? 1000 : 100;
    return std::round(uniform(lo, hi) * scale) / scale;
  };

  for (int round = 0; round < 10000; ++round) {
    const size_t n = static_cast<size_t>(pick(1, 6));
    std::vector<ComboSlotSpec> slots;
    for (size_t i = 0; i < n; ++i) {
      ComboSlotSpec s;
      // The index at the end keeps ids unique within a list, so that ties have one winner and
      // neighbouring slots can be told apart when lines are collected.
      s.slotId = "slot" + std::to_string(pick(0, 999)) + "-" + std::to_string(i);
      s.productId = "p" + std::to_string(i);
      // A third of the shares are whole percents, which makes equal shares, and so ties, more
      // likely.
      s.sharePercent = pick(0, 2) == 0 ? static_cast<double>(pick(0, 100)) : money(0, 100);
      s.quantity = pick(-1, 7);
      s.priceDelta = pick(0, 2) == 0 ? 0 : money(-60, 60);
      if (pick(0, 4) == 0) s.weight = money(-0.5, 2);
      slots.push_back(s);
    }
    const double price = money(0, 2000);
    SCOPED_TRACE(testing::Message() << "round " << round << ", price " << price);

    const auto lines = allocateCombo(slots, price);

    const int64_t total = core::toCents(core::roundCents(price));
    std::vector<int64_t> expected(n);
    int64_t sum = 0;
    size_t largest = 0;
    // Recomputes the amounts before surcharges: floors first, while noting the largest share and,
    // among equals, the smallest id. Comparing bytes is enough here because these ids are plain
    // ASCII.
    for (size_t i = 0; i < n; ++i) {
      expected[i] = static_cast<int64_t>(
          std::floor(slots[i].sharePercent * static_cast<double>(total) / 100.0));
      sum += expected[i];
      const auto& best = slots[largest];
      if (slots[i].sharePercent > best.sharePercent ||
          (slots[i].sharePercent == best.sharePercent && slots[i].slotId < best.slotId)) {
        largest = i;
      }
    }
    // The correction is negative when the shares exceed 100 percent, and may push the slot below
    // zero.
    expected[largest] += total - sum;
    int64_t surcharges = 0;
    for (size_t i = 0; i < n; ++i) {
      // Each surcharge is rounded on its own before it is summed: two of 0.125 add 26 hundredths,
      // not 25.
      const int64_t delta = core::toCents(core::roundCents(slots[i].priceDelta));
      expected[i] += delta;
      surcharges += delta;
    }

    // This position runs on across all slots, so lines must come grouped by slot and in slot
    // order.
    size_t at = 0;
    int64_t grand = 0;
    for (size_t i = 0; i < n; ++i) {
      const auto& s = slots[i];
      const bool weighed = s.weight && *s.weight > 0;
      int64_t slotSum = 0;
      int64_t units = 0;
      std::vector<int64_t> prices;
      while (at < lines.size() && lines[at].slotId == s.slotId) {
        const auto& l = lines[at++];
        const int64_t cents = centsOf(l.unitPrice);
        ASSERT_EQ(l.unitPrice, static_cast<double>(cents) / 100.0) << "not whole hundredths";
        ASSERT_GE(l.quantity, 1);
        // A zero or negative weight must not appear on the line; such a slot is split by quantity
        // like any other.
        EXPECT_EQ(l.weight, weighed ? s.weight : std::nullopt);
        prices.push_back(cents);
        slotSum += l.quantity * cents;
        units += l.quantity;
      }
      // Fails for a slot with no line as well as for one with more than two prices.
      ASSERT_TRUE(prices.size() == 1 || prices.size() == 2) << "slot " << s.slotId;
      if (prices.size() == 2) {
        EXPECT_EQ(prices[1], prices[0] + 1) << "cheaper units first";
      }
      EXPECT_EQ(units, weighed ? 1 : std::max<int64_t>(1, s.quantity));
      EXPECT_EQ(slotSum, expected[i]) << "slot " << s.slotId;
      grand += slotSum;
    }
    // Catches surplus lines that belong to no slot at its turn.
    EXPECT_EQ(at, lines.size());
    EXPECT_EQ(grand, total + surcharges);
    // Stops at the first bad round, so one fault does not repeat over thousands of rounds.
    if (HasFailure()) return;
  }
}

}  // namespace
