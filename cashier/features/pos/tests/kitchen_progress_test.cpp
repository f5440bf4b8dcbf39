/*
 * Checks two readings of the same kitchen data: the progress of a whole order, counted by line,
 * and the list of dishes ready to hand out. Both start from the compact Line rows, which itemOf
 * and orderOf turn into real items and orders. Parameterised cases cover single lines and small
 * orders, and the plain tests cover who sees a dish, sorting, copied fields and acknowledgement.
 * Expected results are mostly short texts, so one comparison covers content and order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/pos/domain/ready_dishes.h"

namespace cashier {
namespace {

using core::OrderStatus;
using Phase = OrderKitchenPhase;

// A line as the kitchen sees it: ordered, fired and ready counts, status and,
// for a weighed line, its weights.
struct Line {
  int64_t quantity = 1;
  int64_t fired = 0;
  int64_t ready = 0;
  std::optional<std::string> status = std::nullopt;
  std::optional<double> weight = std::nullopt;
  std::optional<double> firedWeight = std::nullopt;
  std::string id = "l1";
};

core::OrderItem itemOf(const Line& l) {
  core::OrderItem item;
  item.id = l.id;
  item.productId = "p-" + l.id;
  item.productName = "Osh " + l.id;
  item.quantity = l.quantity;
  item.firedQuantity = l.fired;
  item.readyQuantity = l.ready;
  item.itemStatus = l.status;
  // Either weight makes the line a weighed one. A row can thus describe a weighed line that has a
  // fired weight but no ordered weight, which the cases expect to be skipped.
  if (l.weight || l.firedWeight) item.isWeighted = true;
  item.weight = l.weight;
  item.firedWeight = l.firedWeight;
  return item;
}

core::List<core::OrderItem> itemsOf(const std::vector<Line>& lines) {
  std::vector<core::OrderItem> items;
  for (const auto& l : lines) items.push_back(itemOf(l));
  return items;
}

// The minute sets the time of the last update, by which ready dishes are sorted. The creation time
// is the same for all orders and cannot influence the result.
core::Order orderOf(const std::string& id, OrderStatus status, const std::vector<Line>& lines,
                    int minute = 0, std::optional<std::string> waiter = std::nullopt) {
  core::Order o;
  o.id = id;
  o.deviceId = "till-1";
  o.status = status;
  o.items = itemsOf(lines);
  o.createdAt = core::DateTime::utc(2025, 3, 5, 8, 0, 0);
  o.updatedAt = core::DateTime::utc(2025, 3, 5, 9, minute, 0);
  o.waiterId = std::move(waiter);
  return o;
}

struct ProgressCase {
  // Also serves as the name of the generated test, so it must be unique within the suite and hold
  // no spaces or punctuation.
  const char* name;
  std::vector<Line> lines;
  // Pending, cooking and ready count lines, while plated counts finished pieces of lines that are
  // not ready yet.
  OrderKitchenProgress expected;
  Phase phase;
};

class KitchenProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(KitchenProgress, CountsFiredLinesByStatus) {
  const auto& c = GetParam();
  const auto progress = OrderKitchenProgress::fromItems(itemsOf(c.lines));
  EXPECT_EQ(progress, c.expected) << progress.toString();
  EXPECT_EQ(progress.phase(), c.phase) << progress.toString();
  // The phase and anythingFired() must agree: nothing is fired exactly when the phase says so.
  EXPECT_EQ(progress.anythingFired(), c.phase != Phase::nothingFired);
}

// Three fired pieces with two ready and status PENDING give one pending line and 2 plated, which
// is already partially ready. Plated pieces are capped at the fired ones, so 4 ready of 2 fired
// count as 2. A weighed line goes by its fired weight when it has one: 0.0 is not fired despite a
// fired quantity of 1, and 0.5 is fired despite 0. Without a fired weight the fired quantity
// decides, which makes two ready lines in the last case.
INSTANTIATE_TEST_SUITE_P(
    Lines, KitchenProgress,
    ::testing::Values(
        ProgressCase{"UnfiredReadyLinesCountForNothing",
                     {{.quantity = 2, .ready = 2, .status = "READY"}, {.status = "READY"}},
                     {},
                     Phase::nothingFired},
        ProgressCase{"OneReadyTwoCooking",
                     {{.fired = 1, .status = "READY"},
                      {.quantity = 3, .fired = 3, .status = "COOKING"},
                      {.fired = 1, .status = "COOKING"}},
                     {.cooking = 2, .ready = 1},
                     Phase::partiallyReady},
        ProgressCase{"AllReady",
                     {{.fired = 1, .status = "READY"},
                      {.quantity = 2, .fired = 2, .status = "READY"},
                      {.fired = 1, .status = "READY"}},
                     {.ready = 3},
                     Phase::allReady},
        ProgressCase{"PendingWithPiecesPlated",
                     {{.quantity = 3, .fired = 3, .ready = 2, .status = "PENDING"}},
                     {.pending = 1, .plated = 2},
                     Phase::partiallyReady},
        ProgressCase{"PlatedAtMostFired",
                     {{.quantity = 5, .fired = 2, .ready = 4, .status = "COOKING"}},
                     {.cooking = 1, .plated = 2},
                     Phase::partiallyReady},
        ProgressCase{"StatusTextsNormalised",
                     {{.fired = 1, .status = " ready "},
                      {.fired = 1, .status = "served"},
                      {.fired = 1},
                      {.fired = 1, .status = "Cooking"}},
                     {.pending = 2, .cooking = 1, .ready = 1},
                     Phase::partiallyReady},
        ProgressCase{"CookingOnly",
                     {{.fired = 1, .status = "COOKING"}, {.fired = 1}},
                     {.pending = 1, .cooking = 1},
                     Phase::cooking},
        ProgressCase{
            "PendingOnly", {{.fired = 1, .status = "PENDING"}}, {.pending = 1}, Phase::pending},
        ProgressCase{"LinesWithoutQuantityOrWeightSkipped",
                     {{.quantity = 0, .fired = 1, .status = "COOKING"},
                      {.fired = 1, .status = "COOKING", .firedWeight = 0.4},
                      {.fired = 1, .status = "READY", .weight = 0.0}},
                     {},
                     Phase::nothingFired},
        ProgressCase{"WeighedLineFiredByItsWeight",
                     {{.fired = 1, .status = "COOKING", .weight = 0.35, .firedWeight = 0.0},
                      {.status = "READY", .weight = 0.5, .firedWeight = 0.5},
                      {.fired = 1, .status = "READY", .weight = 0.2}},
                     {.ready = 2, .plated = 0},
                     Phase::allReady}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KitchenProgressText, ListsTheCountsAndThePhase) {
  // No line is ready here, yet the 3 plated pieces are enough for partiallyReady.
  const OrderKitchenProgress progress{.pending = 1, .cooking = 2, .ready = 0, .plated = 3};
  EXPECT_EQ(progress.toString(),
            "OrderKitchenProgress(pending: 1, cooking: 2, ready: 0, plated: 3, phase: "
            "partiallyReady)");
}

// The dish one line of an order gives: "ready/total", " whole" when the
// whole line is ready; "none" when it gives no dish.
struct DishCase {
  const char* name;
  OrderStatus status;
  Line line;
  const char* dish;
};

// Joins several dishes with commas, so a line that wrongly gave two dishes would fail the
// comparison instead of passing on its first.
std::string dishText(const core::List<ReadyDish>& dishes) {
  if (dishes.empty()) return "none";
  std::string text;
  for (const auto& d : dishes) {
    text += (text.empty() ? "" : ",") + std::to_string(d.readyQuantity) + "/" +
            std::to_string(d.totalQuantity) + (d.whole ? " whole" : "");
  }
  return text;
}

class ReadyDishOfLine : public ::testing::TestWithParam<DishCase> {};

TEST_P(ReadyDishOfLine, GivesWhatIsReadyToHandOut) {
  const auto& c = GetParam();
  const auto dishes =
      collectReadyDishes({orderOf("o1", c.status, {c.line})}, core::UserRole::cashier, {}, "c1");
  EXPECT_EQ(dishText(dishes), c.dish);
}

// The total is what was fired, not what was ordered: 4 ordered, 3 fired and 2 ready give "2/3". A
// ready count of 7 is capped to 3, but the line is not whole while its status is COOKING. In a
// ready order an unfired line falls back to its ordered quantity and is whole, even at "1/3". A
// weighed line counts as one dish and appears only when it is ready as a whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadyDishOfLine,
    ::testing::Values(
        DishCase{"WeighedReady",
                 OrderStatus::preparing,
                 {.fired = 1, .status = "READY", .weight = 0.35},
                 "1/1 whole"},
        DishCase{"WeighedCooking",
                 OrderStatus::preparing,
                 {.fired = 1, .ready = 1, .status = "COOKING", .weight = 0.35},
                 "none"},
        DishCase{"WeighedWithoutWeight",
                 OrderStatus::ready,
                 {.fired = 1, .status = "READY", .firedWeight = 0.3},
                 "none"},
        DishCase{"PartOfTheFiredPieces",
                 OrderStatus::preparing,
                 {.quantity = 4, .fired = 3, .ready = 2, .status = "COOKING"},
                 "2/3"},
        DishCase{"ReadyLineWithoutCountTakesTheFired",
                 OrderStatus::preparing,
                 {.quantity = 4, .fired = 3, .status = " ready "},
                 "3/3 whole"},
        DishCase{"ReadyCappedAtTheFired",
                 OrderStatus::preparing,
                 {.quantity = 4, .fired = 3, .ready = 7, .status = "COOKING"},
                 "3/3"},
        DishCase{"FiredNothingReady",
                 OrderStatus::preparing,
                 {.quantity = 2, .fired = 2, .status = "COOKING"},
                 "none"},
        DishCase{"UnfiredWithAReadyCount",
                 OrderStatus::preparing,
                 {.quantity = 2, .ready = 2, .status = "READY"},
                 "none"},
        DishCase{"ReadyOrderUnfiredLine", OrderStatus::ready, {.quantity = 2}, "2/2 whole"},
        DishCase{"ReadyOrderKeepsTheLinesCount",
                 OrderStatus::ready,
                 {.quantity = 3, .ready = 1},
                 "1/3 whole"},
        DishCase{
            "ReadyOrderCountCapped", OrderStatus::ready, {.quantity = 3, .ready = 9}, "3/3 whole"},
        DishCase{"NoQuantity", OrderStatus::ready, {.quantity = 0, .fired = 1}, "none"},
        DishCase{"CompletedOrder", OrderStatus::completed, {.fired = 1, .status = "READY"}, "none"},
        DishCase{
            "CancelledOrder", OrderStatus::cancelled, {.fired = 1, .status = "READY"}, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

// A key is the order id and the line id joined by a slash, so the text shows both the selection
// and its order.
std::string keysOf(const core::List<ReadyDish>& dishes) {
  std::string keys;
  for (const auto& d : dishes) keys += (keys.empty() ? "" : ",") + d.key();
  return keys;
}

TEST(ReadyDishes, AWaiterSeesOwnOrdersAndOrdersWithoutAWaiter) {
  const Line ready{.fired = 1, .status = "READY"};
  // The minutes rise from 1 to 4, so the newest order, "blank", comes first. Its empty waiter id
  // counts as no waiter, just like the unset one of "nobody".
  const core::List<core::Order> orders{
      orderOf("mine", OrderStatus::preparing, {ready}, 1, "w1"),
      orderOf("other", OrderStatus::preparing, {ready}, 2, "w2"),
      orderOf("nobody", OrderStatus::preparing, {ready}, 3),
      orderOf("blank", OrderStatus::preparing, {ready}, 4, ""),
  };
  EXPECT_EQ(keysOf(collectReadyDishes(orders, core::UserRole::waiter, {}, "w1")),
            "blank/l1,nobody/l1,mine/l1");
  for (const auto role : {core::UserRole::cashier, core::UserRole::admin}) {
    // The employee id is still w1, so it is the role that opens the orders of other waiters.
    EXPECT_EQ(keysOf(collectReadyDishes(orders, role, {}, "w1")),
              "blank/l1,nobody/l1,other/l1,mine/l1");
  }
}

TEST(ReadyDishes, SortNewestOrderFirstThenByOrderAndLineId) {
  const Line a{.fired = 1, .status = "READY", .id = "a"};
  const Line b{.fired = 1, .status = "READY", .id = "b"};
  // o1 and o2 share minute 5 and are given in the wrong order, as are the lines b and a of o2, so
  // the expected text depends on both tie-breakers.
  const core::List<core::Order> orders{
      orderOf("o2", OrderStatus::preparing, {b, a}, 5),
      orderOf("o1", OrderStatus::preparing, {b}, 5),
      orderOf("o3", OrderStatus::preparing, {a}, 9),
      orderOf("o0", OrderStatus::preparing, {a}, 1),
  };
  EXPECT_EQ(keysOf(collectReadyDishes(orders, core::UserRole::cashier, {}, "c1")),
            "o3/a,o1/b,o2/a,o2/b,o0/a");
}

TEST(ReadyDishes, CarryTheirOrdersFieldsAndTableLabel) {
  // One of the two fired pieces is ready, which is enough for a dish even though neither the line
  // nor the order is ready.
  core::Order order = orderOf("o1", OrderStatus::preparing, {{.fired = 2, .ready = 1}}, 3, "w1");
  order.orderType = core::OrderType::takeaway;
  order.source = core::OrderSource::telegram;
  order.orderNumber = "A-017";
  // The label function below dereferences the table id, so it has to be set before the dishes are
  // collected.
  order.tableId = "t4";
  const auto dishes = collectReadyDishes(
      {order}, core::UserRole::waiter,
      [](const core::Order& o) -> std::optional<std::string> { return "Terrace " + *o.tableId; },
      "w1");
  // Stops here if the number of dishes is wrong, because the next line takes the first one.
  ASSERT_EQ(dishes.size(), 1U);
  const ReadyDish& d = dishes[0];
  EXPECT_EQ(d.productName, "Osh l1");
  EXPECT_EQ(d.orderType, core::OrderType::takeaway);
  EXPECT_EQ(d.source, core::OrderSource::telegram);
  EXPECT_TRUE(d.hasTable);
  EXPECT_EQ(d.tableLabel, "Terrace t4");
  EXPECT_EQ(d.orderNumber, "A-017");
  EXPECT_EQ(d.waiterId, "w1");
  EXPECT_EQ(d.updatedAt, order.updatedAt);

  // The source is left out of equality and hash.
  ReadyDish otherSource = d;
  otherSource.source = core::OrderSource::own;
  EXPECT_EQ(otherSource, d);
  // Equal values must have equal hashes, so a field left out of the comparison has to be left out
  // of the hash too.
  EXPECT_EQ(std::hash<ReadyDish>{}(otherSource), std::hash<ReadyDish>{}(d));
  ReadyDish more = d;
  // The ready quantity does take part, so one more finished piece makes the dish a different
  // value.
  more.readyQuantity = 2;
  EXPECT_NE(more, d);
}

// Sets just the key and the ready quantity, the two things that acknowledging works with.
ReadyDish dish(const std::string& order, const std::string& item, int64_t ready) {
  ReadyDish d;
  d.orderId = order;
  d.itemId = item;
  d.readyQuantity = ready;
  return d;
}

TEST(ReadyDishes, AcknowledgedQuantitiesHideUntilMoreIsReady) {
  const core::List<ReadyDish> dishes{dish("o1", "a", 1), dish("o1", "b", 2), dish("o1", "a", 3)};
  // o1/a occurs twice, with 1 and then 3, and the map keeps the 3.
  const ReadyDishAckMap all = acknowledgeAll(dishes);
  EXPECT_EQ(all, (ReadyDishAckMap{{"o1/a", 3}, {"o1/b", 2}})) << "a later dish of a key wins";

  struct Case {
    const char* name;
    core::List<ReadyDish> now;
    ReadyDishAckMap acknowledged;
    const char* fresh;
  };
  // A dish is new when its ready quantity is above the acknowledged one, or when its key was not
  // acknowledged. 3 against 2 shows again, while 2 or 1 against 2 stays hidden. Acknowledged keys
  // without a dish add nothing.
  const std::vector<Case> cases{
      {"nothing acknowledged", {dish("o1", "a", 1)}, {}, "o1/a"},
      {"all acknowledged",
       {dish("o1", "a", 2), dish("o2", "a", 1)},
       {{"o1/a", 2}, {"o2/a", 1}},
       ""},
      {"a quantity grew",
       {dish("o1", "a", 3), dish("o2", "a", 1)},
       {{"o1/a", 2}, {"o2/a", 1}},
       "o1/a"},
      {"a new dish", {dish("o1", "a", 2), dish("o3", "b", 1)}, {{"o1/a", 2}}, "o3/b"},
      {"fewer than acknowledged", {dish("o1", "a", 1)}, {{"o1/a", 2}}, ""},
      {"no dishes", {}, {{"o1/a", 2}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keysOf(newReadyDishes(c.now, c.acknowledged)), c.fresh);
    // The banner must be visible exactly when at least one dish is new.
    EXPECT_EQ(readyBannerVisible(c.now, c.acknowledged), std::string(c.fresh) != "");
  }
}

}  // namespace
}  // namespace cashier
