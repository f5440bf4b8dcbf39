/*
 * Checks how the engine adds lines to an open bill: when an add joins an existing line, what
 * price, weight and marking a new line gets, and how the totals follow. Several tests run from
 * tables, and a bill opened afresh for each row keeps the rows apart. None of them sets up a
 * server answer, so what they check is the engine's local state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_lines_fixture.h"
#include "test_support/task_result.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// An add without a guest and one for guest 1 merge in either order, while guests 1 and 2 stay
// apart. Two identical adds still give two lines when they are weighed, marked or waiting to be
// weighed.
TEST_F(OrderLinesTest, AnAddMergesOnlyIntoALineItWouldChargeTheSame) {
  struct Call {
    std::optional<int64_t> guest;
    core::Product product;
    AddItemOptions options;
  };
  struct Case {
    const char* name;
    Call first;
    Call second;
    std::size_t lines;
  };
  const auto withModifiers = [](std::vector<core::SelectedModifier> m) {
    return AddItemOptions{.modifiers = std::move(m)};
  };
  // Modifiers are compared without regard to their order: [A, B] and [B, A] give one line. [A, A]
  // has as many entries as [A, B], each of them found there, and still gives a second line.
  const std::vector<Case> cases = {
      {"the same for guest 2", {2, plov, {}}, {2, plov, {}}, 1},
      {"no guest, then guest 1", {std::nullopt, plov, {}}, {1, plov, {}}, 1},
      {"guest 1, then no guest", {1, plov, {}}, {std::nullopt, plov, {}}, 1},
      {"another guest", {1, plov, {}}, {2, plov, {}}, 2},
      {"takeaway", {1, plov, {}}, {1, plov, {.takeaway = true}}, 2},
      {"another variant",
       {1, plov, {.variantId = "v1", .variantPrice = 30000}},
       {1, plov, {.variantId = "v2", .variantPrice = 30000}},
       2},
      {"the variant at another price",
       {1, plov, {.variantId = "v1", .variantPrice = 30000}},
       {1, plov, {.variantId = "v1", .variantPrice = 32000}},
       2},
      {"a price override", {1, plov, {}}, {1, plov, {.unitPriceOverride = 25000}}, 2},
      {"another modifier set",
       {1, plov, withModifiers({modifier("a")})},
       {1, plov, withModifiers({modifier("b")})},
       2},
      {"[A, B] then [B, A]",
       {1, plov, withModifiers({modifier("a"), modifier("b")})},
       {1, plov, withModifiers({modifier("b"), modifier("a")})},
       1},
      {"[A, B] then [A, A]",
       {1, plov, withModifiers({modifier("a"), modifier("b", 3000)})},
       {1, plov, withModifiers({modifier("a"), modifier("a")})},
       2},
      {"weighed twice", {1, melon, {.weight = 0.5}}, {1, melon, {.weight = 0.5}}, 2},
      {"weighed, then by the piece", {1, loose, {.weight = 0.5}}, {1, loose, {}}, 2},
      {"marked twice", {1, plov, {.marking = "01A"}}, {1, plov, {.marking = "01A"}}, 2},
      {"to be weighed twice",
       {1, melon, {.pendingWeigh = true}},
       {1, melon, {.pendingWeigh = true}},
       2},
      {"a combo's component, then a plain line",
       {1, plov, {.comboId = "k1", .comboInstanceId = "i1", .comboSlotId = "s1"}},
       {1, plov, {}},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openEmpty();
    ASSERT_TRUE(add(c.first.guest, c.first.product, c.first.options));
    ASSERT_TRUE(add(c.second.guest, c.second.product, c.second.options));
    ASSERT_EQ(lines().size(), c.lines);
    if (c.lines == 1) {
      // A merge raises the quantity of the line already there, 1 + 1 = 2, and leaves its guest as
      // it was: a line without a guest stays so after an add for guest 1.
      EXPECT_EQ(lines()[0].quantity, 2);
      EXPECT_EQ(lines()[0].guestNo, c.first.guest) << "the line keeps its own guest";
    } else {
      EXPECT_EQ(lines()[0].quantity, 1);
      EXPECT_NE(lines()[0].id, lines()[1].id);
    }
  }

  openEmpty();
  // One portion costs 30000 + 2000 = 32000, so the line of two that gets the note comes to 64000.
  // The next add cannot join it and starts a second line; the add after that joins the second,
  // making 2 x 32000 = 64000 there and 128000 for the bill.
  ASSERT_TRUE(add(2, plov, {.quantity = 2, .modifiers = {modifier("a", 2000)}}));
  ASSERT_TRUE(finish(engine().setItemNote(lines()[0].id, "piyozsiz")));
  ASSERT_TRUE(add(2, plov, {.modifiers = {modifier("a", 2000)}}));
  EXPECT_EQ(lines().size(), 2u) << "a line with a note keeps it to itself";
  ASSERT_TRUE(add(2, plov, {.modifiers = {modifier("a", 2000)}}));
  EXPECT_EQ(lines()[1].quantity, 2);
  EXPECT_EQ(lines()[1].totalPrice, 64000.0);
  EXPECT_EQ(current().order->subtotal, 128000.0);
}

TEST_F(OrderLinesTest, TwoAddsMadeTogetherRunInCallOrderAndMerge) {
  openEmpty();
  // Both tasks are started before either is waited for. The second add has to see the line the
  // first one made; if both worked from the same empty bill, they would leave two lines or lose a
  // portion.
  auto first = test_support::startTask(engine().addItem(1, plov));
  auto second = test_support::startTask(engine().addItem(1, plov));
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done && second->done; }, 5s));
  EXPECT_TRUE(*first->value && *second->value);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].quantity, 2);
  EXPECT_TRUE(engine()._queueIdle());
}

TEST_F(OrderLinesTest, AnAddedLineCarriesItsPriceWeightAndMarking) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    core::Product product;
    AddItemOptions options;
    // For a weighed line an override is the price of the whole line, and the unit price is worked
    // back from it: 12000 / 0.5 = 24000, while the price per kilo stays 20000.
    double unitPrice;
    int64_t quantity;
    double total;
    // A weight of 0.0004 rounds to no grams and stays on the line as 0.0, while a NaN weight
    // leaves none; both lines are charged by the piece at 18000.
    std::optional<double> weight;
    std::optional<double> pricePerKg;
  };
  // Weights are rounded to whole grams before pricing: 0.3336 becomes 0.334, and 0.334 x 20000 =
  // 6680. A weighed line counts as one, so the quantity of 3 is dropped. A typed amount of 9000
  // replaces the 0.5 x 20000 = 10000 that the weight would give.
  const std::vector<Case> cases = {
      {"modifiers on every portion",
       plov,
       {.quantity = 2, .modifiers = {modifier("a", 1500), modifier("b", 500)}},
       30000,
       2,
       64000,
       std::nullopt,
       std::nullopt},
      {"a variant's price",
       plov,
       {.variantId = "v1", .variantPrice = 34000},
       34000,
       1,
       34000,
       std::nullopt,
       std::nullopt},
      {"an override over the variant",
       plov,
       {.variantId = "v1", .variantPrice = 34000, .unitPriceOverride = 1000},
       1000,
       1,
       1000,
       std::nullopt,
       std::nullopt},
      {"weighed to whole grams",
       melon,
       {.quantity = 3, .weight = 0.3336},
       20000,
       1,
       6680,
       0.334,
       20000},
      {"weighed at a typed amount",
       melon,
       {.weight = 0.5, .enteredAmount = 9000},
       20000,
       1,
       9000,
       0.5,
       20000},
      {"weighed at an override",
       melon,
       {.weight = 0.5, .unitPriceOverride = 12000},
       24000,
       1,
       12000,
       0.5,
       20000},
      {"weighed without a price per kilo", plov, {.weight = 0.25}, 30000, 1, 7500, 0.25, 30000},
      {"to be weighed", melon, {.quantity = 2, .pendingWeigh = true}, 0, 2, 0, std::nullopt, 20000},
      {"a weight of no grams", melon, {.weight = 0.0004}, 18000, 1, 18000, 0.0, std::nullopt},
      {"a weight that is no number",
       melon,
       {.weight = nan, .enteredAmount = nan},
       18000,
       1,
       18000,
       std::nullopt,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openEmpty();
    ASSERT_TRUE(add(3, c.product, c.options));
    ASSERT_EQ(lines().size(), 1u);
    const core::OrderItem& line = lines()[0];
    // 36 characters is the length of a UUID written as text.
    EXPECT_EQ(line.id.size(), 36u);
    EXPECT_EQ(line.productId, c.product.id);
    EXPECT_EQ(line.productName, c.product.name);
    EXPECT_DOUBLE_EQ(line.unitPrice, c.unitPrice);
    EXPECT_EQ(line.quantity, c.quantity);
    EXPECT_DOUBLE_EQ(line.totalPrice, c.total);
    EXPECT_EQ(line.weight, c.weight);
    EXPECT_EQ(line.pricePerKg, c.pricePerKg);
    // A weight of 0.0 does not make the line a weighed one: isWeighted is then empty, not false,
    // and weighedAt is unset.
    const bool weighed = c.weight && *c.weight > 0;
    EXPECT_EQ(line.isWeighted, weighed ? std::optional<bool>(true) : std::nullopt);
    EXPECT_EQ(line.weighedAt.has_value(), weighed);
    EXPECT_EQ(line.guestNo, 3);
    EXPECT_EQ(line.firedQuantity, 0);
    EXPECT_FALSE(line.createdAt.has_value());
    EXPECT_DOUBLE_EQ(current().order->total, c.total);
    // A single NaN line total would turn the whole bill's sum into NaN, which matters for the row
    // with NaN input.
    EXPECT_TRUE(std::isfinite(current().order->total));
  }
}

TEST_F(OrderLinesTest, AProductThatNeedsAMarkingIsAddedOnlyWithOne) {
  core::Product marked = plov;
  marked.requiresMarking = true;
  // Copied from marked, so it still requires a marking; the dispensing flag alone lifts that
  // demand.
  core::Product dispensed = marked;
  dispensed.isDispenseSale = true;
  const std::string refusal = "ApiFailure(Markirovka kodi kerak — tovarni skanerlab qo'shing)";
  struct Case {
    const char* name;
    core::Product product;
    std::optional<std::string> marking;
    bool added;
  };
  const std::vector<Case> cases = {
      {"without a code", marked, std::nullopt, false},
      {"with a code of spaces", marked, "   ", false},
      {"with a code", marked, "  0104600  ", true},
      {"sold by dispensing", dispensed, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openEmpty();
    // A refused add returns false, leaves the bill without lines and puts the failure into the
    // state. The code is trimmed before it is judged, so three spaces count as no code.
    EXPECT_EQ(add(1, c.product, {.marking = c.marking}), c.added);
    EXPECT_EQ(lines().size(), c.added ? 1u : 0u);
    EXPECT_EQ(errorOf(current()), c.added ? "none" : refusal);
  }
  // The loop's last row left its bill open, so this line is the dispensed one.
  EXPECT_EQ(lines()[0].marking, std::nullopt);
  openEmpty();
  ASSERT_TRUE(add(1, marked, {.marking = "  0104600  "}));
  EXPECT_EQ(lines()[0].marking, "0104600");

  // With no bill open an add fails with its own message and does not create an order.
  finish(engine().clear());
  EXPECT_FALSE(add(1, plov));
  EXPECT_EQ(errorOf(current()), "ApiFailure(Buyurtma ochilmagan)");
  EXPECT_FALSE(current().order.has_value());
}

TEST_F(OrderLinesTest, LocalEditsKeepTheDiscountTheOrderCarries) {
  core::Order order = twoLineOrder();
  order.subtotal = 100000;
  order.discount = 5000;
  order.total = 95000;
  open(order, 4);
  // The add raises the subtotal to 100000 + 30000 = 130000; the discount stays at 5000 as an
  // amount, which leaves a total of 125000.
  ASSERT_TRUE(add(1, plov));
  EXPECT_EQ(current().order->subtotal, 130000.0);
  EXPECT_EQ(current().order->discount, 5000.0) << "an order opened from a list keeps its discount";
  EXPECT_EQ(current().order->total, 125000.0);

  // From here the discount follows the percentage: the next edit, though it changes no price,
  // recomputes it as 10% of 130000 = 13000.
  engine().setState(current().copyWith({.discountPercent = 10.0}));
  ASSERT_TRUE(finish(engine().setItemTakeaway(2, true)));
  EXPECT_EQ(current().order->discount, 13000.0) << "a percentage chosen here wins";
  EXPECT_EQ(current().discountPercent, 10.0);
}

}  // namespace
}  // namespace cashier
