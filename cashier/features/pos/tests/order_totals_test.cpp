/*
 * Checks the arithmetic of a bill without server, database or clock: each case alters a default
 * World, compute() hands it to computeOrderTotals, and the figures are compared one by one.
 * Smaller tests cover currency rounding, the conversion of a fixed discount into a percentage, and
 * the tolerance for stored totals. The currency code is shared by the whole process, so a test
 * that depends on it sets it first, and one that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/pos/domain/order_totals.h"
#include "cashier/features/settings/domain/branch_settings.h"
#include "core/constants/app_constants.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// A fixed instant, so that elapsed room time depends on the inputs and not on when the test runs.
const core::DateTime kCreated = core::DateTime::utc(2025, 3, 5, 8, 0, 0);

// `totalPrice` is for the whole line: two portions at 20000 add 20000 to the subtotal, not 40000.
// The quantity matters only for charges made per portion.
core::OrderItem line(std::string id, double totalPrice, int64_t quantity = 1,
                     bool takeaway = false) {
  core::OrderItem item;
  item.id = std::move(id);
  item.productId = "p-" + item.id;
  item.quantity = quantity;
  item.totalPrice = totalPrice;
  item.takeaway = takeaway;
  return item;
}

// Everything a case may change; the rest stays at "a dine-in order at a
// table of the hall, created at 08:00 UTC, computed 90 minutes later".
struct World {
  core::List<core::OrderItem> lines = {line("hall", 100000), line("away", 20000, 1, true)};
  nlohmann::json settings = nlohmann::json::object();
  // Present but without fees or prices, which differs from no table at all: room time is charged
  // only when there is a table.
  std::optional<core::RestaurantTable> table = core::RestaurantTable{};
  std::optional<core::Room> room = std::nullopt;
  core::Order order = [] {
    core::Order o;
    o.id = "o1";
    o.createdAt = kCreated;
    o.status = core::OrderStatus::confirmed;
    return o;
  }();
  // 08:00 UTC plus 90 minutes, handed over as local time while createdAt stays in UTC; the minutes
  // must come out the same in any time zone.
  OrderTotalsInputs inputs = {.now = kCreated.add(90min).toLocal()};

  // The inputs hold bare pointers, filled in on a copy for this one call. `branch` lives only
  // until the return, so `inputs` itself must never keep its address. A pointer that a case sets
  // in `inputs` is overwritten here.
  OrderTotals compute() {
    const BranchSettings branch(settings);
    OrderTotalsInputs in = inputs;
    in.settings = &branch;
    in.table = table ? &*table : nullptr;
    in.room = room ? &*room : nullptr;
    in.order = &order;
    return computeOrderTotals(lines, in);
  }
};

// 10 % applies to what is eaten in and 5 % to takeaway lines; a table's or room's own percent is
// added to the first only.
const nlohmann::json kTenPercent = {
    {"serviceChargeEnabled", true}, {"serviceChargeRate", 10}, {"takeawayServiceChargeRate", 5}};

struct TotalsCase {
  const char* name;
  std::function<void(World&)> set;
  // Figures a case does not name stay at their default and are compared too, so an unexpected
  // charge fails the case.
  OrderTotals expected;
};

TEST(OrderTotals, FiguresOfTheLinesTheTableAndTheBranch) {
  // Percentage discounts are rounded to the currency, so the expected whole amounts hold only with
  // this code set.
  core::AppConstants::setCurrencyCode("UZS");
  const std::vector<TotalsCase> cases = {
      {"branch, table and takeaway percents",
       [](World& w) {
         w.settings = kTenPercent;
         w.table->serviceFeePercent = 5;
       },
       {.subtotal = 120000, .serviceCharge = 16000, .total = 136000}},
      {"a fixed takeaway price per portion instead of the percent",
       [](World& w) {
         // The hall line still gives 15000. The two takeaway portions cost 2 x 2000 = 4000 in
         // place of the 5 %, so the charge is 19000.
         w.settings = kTenPercent;
         w.settings["takeawayFixedPrice"] = 2000;
         w.table->serviceFeePercent = 5;
         w.lines = {line("hall", 100000), line("away", 20000, 2, true)};
       },
       {.subtotal = 120000, .serviceCharge = 19000, .total = 139000}},
      {"a takeaway order carries no service and no room charge",
       [](World& w) {
         // Every charge is configured here, so the zeros come from the order type alone.
         w.settings = kTenPercent;
         w.table->serviceFeePercent = 5;
         w.table->fixedPrice = 7000;
         w.table->hourlyPrice = 60000;
         w.inputs.orderType = core::OrderType::takeaway;
       },
       {.subtotal = 120000, .total = 120000}},
      {"the room's percent for a table without its own",
       [](World& w) {
         w.lines = {line("hall", 100000)};
         w.room = core::Room{};
         w.room->serviceFeePercent = 7;
       },
       {.subtotal = 100000, .serviceCharge = 7000, .total = 107000}},
      {"a table's own 0 % keeps the room out",
       [](World& w) {
         // A percent of 0 is a value of its own, unlike a missing one, so the room's 7 % is not
         // used in its place.
         w.lines = {line("hall", 100000)};
         w.table->serviceFeePercent = 0;
         w.room = core::Room{};
         w.room->serviceFeePercent = 7;
       },
       {.subtotal = 100000, .total = 100000}},
      {"out-of-range percents read as 0",
       [](World& w) {
         // 120 is not cut down to 100; a percent outside the range charges nothing.
         w.settings = {{"serviceChargeEnabled", true},
                       {"serviceChargeRate", 120},
                       {"takeawayServiceChargeRate", -5}};
       },
       {.subtotal = 120000, .total = 120000}},
      {"the fixed price only when something is eaten in",
       [](World& w) {
         w.lines = {line("away", 20000, 1, true)};
         w.table->fixedPrice = 5000;
       },
       {.subtotal = 20000, .total = 20000}},
      {"90 minutes at 60 000 an hour, beside the fixed price",
       [](World& w) {
         // 90 minutes at 1000 a minute make 90000. roomCharge adds the fixed 5000 to that, while
         // roomTimeCharge holds the timed part alone.
         w.lines = {line("hall", 100000)};
         w.table->fixedPrice = 5000;
         w.table->hourlyPrice = 60000;
       },
       {.subtotal = 100000,
        .roomCharge = 95000,
        .roomTimeCharge = 90000,
        .roomTimeMinutes = 90,
        .total = 195000}},
      {"the room's hourly price, capped at seven days",
       [](World& w) {
         // Eight days are 11520 minutes, held to 7 x 24 x 60 = 10080, so the charge is 10080000.
         // The table has no hourly price, so the room's applies.
         w.lines = {line("hall", 100000)};
         w.room = core::Room{};
         w.room->hourlyPrice = 60000;
         w.inputs.now = kCreated.add(std::chrono::hours(24 * 8)).toLocal();
       },
       {.subtotal = 100000,
        .roomCharge = 10080000,
        .roomTimeCharge = 10080000,
        .roomTimeMinutes = 10080,
        .total = 10180000}},
      {"no table found: no room time",
       [](World& w) {
         w.lines = {line("hall", 100000)};
         w.table.reset();
         w.room = core::Room{};
         w.room->hourlyPrice = 60000;
       },
       {.subtotal = 100000, .total = 100000}},
      {"an order without a creation time: no room time",
       [](World& w) {
         w.lines = {line("hall", 100000)};
         w.table->hourlyPrice = 60000;
         w.order.createdAt = {};
       },
       {.subtotal = 100000, .total = 100000}},
      {"a settled bill keeps its stored minutes",
       [](World& w) {
         // The stored 30 minutes win over the 90 that have passed, so a settled bill does not go
         // on growing.
         w.lines = {line("hall", 100000)};
         w.table->hourlyPrice = 60000;
         w.order.roomTimeMinutes = 30;
         w.inputs.billSettled = true;
       },
       {.subtotal = 100000,
        .roomCharge = 30000,
        .roomTimeCharge = 30000,
        .roomTimeMinutes = 30,
        .total = 130000}},
      {"so does a bill frozen for payment",
       [](World& w) {
         // billSettled is not set here; the status alone fixes the minutes at 45.
         w.lines = {line("hall", 100000)};
         w.table->hourlyPrice = 60000;
         w.order.roomTimeMinutes = 45;
         w.order.status = core::OrderStatus::paymentWaiting;
       },
       {.subtotal = 100000,
        .roomCharge = 45000,
        .roomTimeCharge = 45000,
        .roomTimeMinutes = 45,
        .total = 145000}},
      {"minutes without an hourly price count as none",
       [](World& w) { w.lines = {line("hall", 100000)}; },
       {.subtotal = 100000, .total = 100000}},
      {"10 % of 33 333 UZS",
       [](World& w) {
         // 10 % is 3333.3, rounded to 3333 as this currency is counted in whole units. The amount
         // of 999 is ignored and not added.
         w.lines = {line("hall", 33333)};
         w.inputs.discountPercent = 10;
         w.inputs.discountAmount = 999;  // the percentage wins
       },
       {.subtotal = 33333, .discount = 3333, .total = 30000}},
      {"a discount amount above the lines is cut to them",
       [](World& w) {
         w.lines = {line("hall", 3000)};
         w.inputs.discountAmount = 5000;
       },
       {.subtotal = 3000, .discount = 3000, .total = 0}},
      {"a negative amount is no discount",
       [](World& w) {
         w.lines = {line("hall", 3000)};
         w.inputs.discountAmount = -500;
       },
       {.subtotal = 3000, .total = 3000}},
      {"no delivery fee at exactly the free threshold",
       [](World& w) {
         // The threshold is held against the discounted lines: 110000 - 10000 is exactly 100000,
         // which is enough.
         w.settings = {{"deliveryFee", 15000}, {"freeDeliveryThreshold", 100000}};
         w.lines = {line("a", 110000)};
         w.inputs.orderType = core::OrderType::delivery;
         w.inputs.discountAmount = 10000;
       },
       {.subtotal = 110000, .discount = 10000, .total = 100000}},
      {"the fee below it",
       [](World& w) {
         // One unit more of discount leaves 99999, so the fee of 15000 is due and the total is
         // 114999.
         w.settings = {{"deliveryFee", 15000}, {"freeDeliveryThreshold", 100000}};
         w.lines = {line("a", 110000)};
         w.inputs.orderType = core::OrderType::delivery;
         w.inputs.discountAmount = 10001;
       },
       {.subtotal = 110000, .discount = 10001, .deliveryFee = 15000, .total = 114999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so no setting carries over.
    World world;
    c.set(world);
    const OrderTotals got = world.compute();
    EXPECT_EQ(got.subtotal, c.expected.subtotal);
    EXPECT_EQ(got.discount, c.expected.discount);
    EXPECT_EQ(got.serviceCharge, c.expected.serviceCharge);
    EXPECT_EQ(got.roomCharge, c.expected.roomCharge);
    EXPECT_EQ(got.roomTimeCharge, c.expected.roomTimeCharge);
    EXPECT_EQ(got.roomTimeMinutes, c.expected.roomTimeMinutes);
    EXPECT_EQ(got.deliveryFee, c.expected.deliveryFee);
    EXPECT_EQ(got.total, c.expected.total);
  }
}

TEST(OrderTotals, APercentDiscountRoundsToTheCurrency) {
  World world;
  // 10 % of 33.33 is 3.333, rounded to 3.33 in a currency with cents, which leaves 30.00.
  world.lines = {line("hall", 33.33)};
  world.inputs.discountPercent = 10;
  core::AppConstants::setCurrencyCode("USD");
  const OrderTotals cents = world.compute();
  // Put back before the checks, so that tests running later find the currency they expect.
  core::AppConstants::setCurrencyCode("UZS");
  EXPECT_DOUBLE_EQ(cents.discount, 3.33);
  EXPECT_DOUBLE_EQ(cents.total, 30.0);
}

TEST(OrderTotals, AFixedDiscountIsAShareOfTheSubtotalOfAtMostAll) {
  const struct {
    double amount;
    double subtotal;
    double percent;
  } cases[] = {
      {10000, 80000, 12.5}, {10000, 100000, 10}, {120000, 100000, 100},
      {5000, 0, 0},         {-50, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " of " + std::to_string(c.subtotal));
    EXPECT_DOUBLE_EQ(fixedDiscountPercent(c.amount, c.subtotal), c.percent);
  }
}

TEST(OrderTotals, StoredFiguresAreStaleOnlyBeyondHalfACent) {
  const OrderTotals computed{.serviceCharge = 100, .roomCharge = 50, .total = 1150};
  const auto stored = [&](double service, double room, double total) {
    core::Order order;
    order.serviceCharge = service;
    order.roomCharge = room;
    order.total = total;
    return order;
  };
  // All three figures are 0.004 off, two up and one down, and still count as equal. The next three
  // checks move one figure at a time by 0.006, so each must be compared on its own.
  EXPECT_FALSE(storedTotalsStale(stored(100.004, 49.996, 1150.004), computed));
  EXPECT_TRUE(storedTotalsStale(stored(100.006, 50, 1150), computed));
  EXPECT_TRUE(storedTotalsStale(stored(100, 49.994, 1150), computed));
  EXPECT_TRUE(storedTotalsStale(stored(100, 50, 1150.006), computed));

  // Starts from zeros, so the figures can only have come from `computed`. Writing them must leave
  // nothing stale, or an order would look outdated right after being updated.
  const core::Order written = withTotals(stored(0, 0, 0), computed);
  EXPECT_EQ(written.total, 1150);
  EXPECT_EQ(written.tax, 0);
  EXPECT_FALSE(storedTotalsStale(written, computed));
}

}  // namespace
}  // namespace cashier
