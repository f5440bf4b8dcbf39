/*
 * Checks the figures of an open bill as the order engine saves them, merges them with the server's
 * answer and settles them. Most tests open an order at version 4, script the lock and items
 * routes, and compare the PATCH bodies with the order the engine then holds. Settling sends the
 * figures only when those on the order are out of date, and with room billed by the hour it also
 * fixes the room time. The last test covers the lookup of the order's table and room in the floor
 * plan.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cashier/features/pos/tests/order_commit_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

TEST_F(OrderCommitTest, AStoredDiscountAmountIsKeptAndNeverExceedsTheLines) {
  core::Order order = twoLineOrder();
  order.discount = 5000;
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  // Echoes the lines, discount and total it was sent, so the engine ends up with its own figures
  // as the server's and the second save starts from them.
  server.route("PATCH", api("/orders/o1/items")).handle([](const PosRequest& request) {
    core::Order answered = withLinesSent(twoLineOrder(), request);
    answered.discount = decimalAt(request, "/discount").value();
    answered.total = decimalAt(request, "/total").value();
    return orderAnswer(answered, std::nullopt);
  });
  open(order, 4);

  ASSERT_TRUE(finish(engine().saveItems()));
  EXPECT_EQ(dumpAt(patches().at(0), "/discount"), "5000.0");
  // The two lines come to 100000, less the discount of 5000.
  EXPECT_EQ(decimalAt(patches().at(0), "/total"), 95000.0);

  core::OrderItem small = pendingLine("l1");
  small.quantity = 1;
  small.totalPrice = 3000;
  // Only the lines are swapped. The discount stays at the 5000 of the first save, which is now
  // more than the 3000 the one remaining line costs.
  engine().setState(current().copyWith({.order = [&] {
    core::Order cut = *current().order;
    cut.items = {small};
    return cut;
  }()}));
  ASSERT_TRUE(finish(engine().saveItems()));
  const PosRequest cut = patches().at(1);
  // The discount is cut to what the lines come to: 3000 - 3000 leaves 0, where the stored 5000
  // would have made the total -2000.
  EXPECT_EQ(dumpAt(cut, "/discount"), "3000.0");
  EXPECT_GE(decimalAt(cut, "/total").value(), 0.0);
  EXPECT_EQ(current().order->discount, 3000);
}

// When the cart holds other lines than the server's answer, the rest of the answer is taken, such
// as its note, but the lines stay local and the figures are worked out again for them.
TEST_F(OrderCommitTest, KeptCartLinesOverAnAnswerCarryTheirOwnFigures) {
  readSettings(settings, R"({"serviceChargeEnabled": true, "serviceChargeRate": 10})");
  core::Order local = twoLineOrder();
  local.discount = 2000;
  local.items = {pendingLine("l1"), pendingLine("l2"), pendingLine("l3")};
  open(local, 4);
  core::Order onServer = twoLineOrder();
  onServer.note = "by the waiter";
  onServer.discount = 2000;

  ASSERT_TRUE(finish(engine()._applyMutationResult(VersionedOrder{onServer, 5}, "o1", true)));
  const core::Order& kept = *current().order;
  EXPECT_EQ(kept.note, "by the waiter");
  EXPECT_EQ(kept.items, local.items);
  // Three lines of 50000 make 150000. The service is 10% of that, 15000, taken before the
  // discount, so the total is 150000 - 2000 + 15000 = 163000.
  EXPECT_EQ(kept.subtotal, 150000);
  EXPECT_EQ(kept.discount, 2000) << "the server's discount, not none";
  EXPECT_EQ(kept.serviceCharge, 15000);
  EXPECT_EQ(kept.total, 163000);
  EXPECT_EQ(current().version, 5);

  open(twoLineOrder(), 5);
  ASSERT_TRUE(finish(engine()._applyMutationResult(VersionedOrder{onServer, 6}, "o1", true)));
  EXPECT_EQ(current().order, onServer) << "the same lines: the server's order as it is";
}

// Settling sends the room time reached so far and then freezes it. The test goes through a server
// that is down, one that answers, a later call that has nothing to send, and the two ways a bill
// becomes unsettled again: attaching an order and creating one.
TEST_F(OrderCommitTest, SettlingCommitsStaleFiguresAndStopsTheRoomTime) {
  core::RestaurantTable table;
  table.id = "t1";
  table.hourlyPrice = 60000;
  tables = std::vector<core::RestaurantTable>{table};
  core::Order order = twoLineOrder();
  order.tableId = "t1";
  // Opened 90 minutes ago at 60000 an hour, the room costs 90000, and with the 100000 of the lines
  // the total is 190000.
  order.createdAt = clock.now().toUtc().subtract(90min);
  core::Order answered = order;
  answered.roomTimeMinutes = 90;
  answered.roomTimeCharge = 90000;
  answered.roomCharge = 90000;
  answered.total = 190000;
  bool online = false;
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  // Reads `online` at each request, so one route serves the outage and the recovery.
  server.route("PATCH", api("/orders/o1/items")).handle([&](const PosRequest&) {
    return online ? orderAnswer(answered, 5) : downAnswer();
  });
  // The commits made, apart from the outbox's replays of one of them.
  const auto commits = [&] {
    // A replay carries the key of the commit it repeats, so counting distinct keys gives the
    // commits however often the outbox has sent one again.
    std::set<QByteArray> keys;
    for (const auto& patch : patches()) keys.insert(patch.header("Idempotency-Key"));
    return keys.size();
  };
  open(order, 4);

  // The attempt did send the 90 minutes, but without the server's answer the bill must not count
  // as settled, or the guest could pay a total the server does not have.
  EXPECT_FALSE(finish(engine().settleBillTotals()));
  EXPECT_FALSE(engine()._billSettled()) << "the server still holds the old figures";
  EXPECT_EQ(decimalAt(patches().at(0), "/roomTimeMinutes"), 90);
  EXPECT_FALSE(finish(engine().settleBillTotals())) << "tried again";
  EXPECT_EQ(commits(), 2u);

  online = true;
  EXPECT_TRUE(finish(engine().settleBillTotals()));
  EXPECT_TRUE(engine()._billSettled());
  EXPECT_EQ(commits(), 3u);

  engine()._cancelHeartbeat();  // half an hour of beats is not what this is about
  // By the clock the room time would now be 120 minutes. It stays at the settled 90, even when a
  // third line has the totals worked out again.
  timers->advance(30min);
  EXPECT_TRUE(finish(engine().settleBillTotals()));
  EXPECT_EQ(commits(), 3u) << "a settled bill is not sent again";
  const core::List<core::OrderItem> more = {pendingLine("l1"), pendingLine("l2"),
                                            pendingLine("l3")};
  EXPECT_EQ(engine()._recalcTotals(more, core::OrderType::dineIn).roomTimeCharge, 90000)
      << "a settled bill's room time stands";
  // Attaching an order drops the settlement, so the time runs from the opening once more: 90 + 30
  // = 120 minutes.
  finish(engine().attachOrder(answered, 5));
  EXPECT_FALSE(engine()._billSettled());
  EXPECT_EQ(engine()._recalcTotals(more, core::OrderType::dineIn).roomTimeMinutes, 120);

  // Settled once more, so that the check after createOrder has something to clear. The new order
  // is on the same table, which must not carry the settlement over.
  EXPECT_TRUE(finish(engine().settleBillTotals()));
  ASSERT_TRUE(engine()._billSettled());
  server.route("POST", api("/orders")).answer(orderAnswer(sampleOrder("o2"), 1));
  ASSERT_TRUE(finish(engine().createOrder(core::OrderType::dineIn, "t1")));
  EXPECT_FALSE(engine()._billSettled()) << "a new bill is not settled by the last one";
}

TEST_F(OrderCommitTest, SettlingWithoutTimeBillingLooksOnlyAtStaleFigures) {
  readSettings(settings, R"({"serviceChargeEnabled": true, "serviceChargeRate": 10})");
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(twoLineOrder(), 5));
  // The lines come to 100000, so the right service is 10000. A stored 10000.004 is off by less
  // than half a cent and is left alone; 10000.006 is off by more and costs one PATCH.
  for (const auto& [name, service, commits] :
       std::vector<std::tuple<const char*, double, std::size_t>>{
           {"half a cent off and less", 10000.004, 0}, {"more", 10000.006, 1}}) {
    SCOPED_TRACE(name);
    server.clearRequests();
    core::Order order = twoLineOrder();
    order.serviceCharge = service;
    order.total = 100000 + service;
    open(order, 4, true);
    EXPECT_TRUE(finish(engine().settleBillTotals()));
    EXPECT_EQ(patches().size(), commits);
    // Settling succeeds in both cases, but the settled mark exists to hold the room time still,
    // and there is none here.
    EXPECT_FALSE(engine()._billSettled()) << "nothing billed by the hour";
  }
}

TEST_F(OrderCommitTest, TheTableAndRoomAreThoseTheFloorPlanHasLoaded) {
  const auto tableIn = [](std::string id, std::optional<std::string> room, double fee) {
    core::RestaurantTable table;
    table.id = std::move(id);
    table.roomId = std::move(room);
    table.fixedPrice = fee;
    return table;
  };
  const auto roomOf = [](std::string id, double percent) {
    core::Room room;
    room.id = std::move(id);
    room.serviceFeePercent = percent;
    return room;
  };
  struct Case {
    const char* name;
    std::optional<std::vector<core::RestaurantTable>> tables;
    std::optional<std::vector<core::Room>> rooms;
    std::optional<std::string> orderTable;
    std::optional<std::string> override;
    std::optional<std::string> table;  // the id found
    std::optional<std::string> room;
  };
  // "t1" is listed twice with different rooms and fees, so the fee tells which entry was taken.
  // "t2" has an empty room id, and the room of "t3" is missing from the halls.
  const std::vector<core::RestaurantTable> floor = {tableIn("t1", "r1", 1), tableIn("t1", "r2", 2),
                                                    tableIn("t2", "", 3), tableIn("t3", "r9", 4)};
  const std::vector<core::Room> halls = {roomOf("r1", 7), roomOf("r1", 8), roomOf("r2", 9)};
  // A missing table or room gives no result, not an error, and a table is still found when its
  // room is not. An empty table id counts as no table.
  const std::vector<Case> cases = {
      {"the first table and room of the id", floor, halls, "t1", std::nullopt, "t1", "r1"},
      {"the table moved to", floor, halls, "t1", "t2", "t2", std::nullopt},
      {"a table of a room not listed", floor, halls, "t3", std::nullopt, "t3", std::nullopt},
      {"rooms not loaded", floor, std::nullopt, "t1", std::nullopt, "t1", std::nullopt},
      {"tables not loaded", std::nullopt, halls, "t1", std::nullopt, std::nullopt, std::nullopt},
      {"no table on the order", floor, halls, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},
      {"an empty table id", floor, halls, "", std::nullopt, std::nullopt, std::nullopt},
      {"an unknown table", floor, halls, "t7", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tables = c.tables;
    rooms = c.rooms;
    container = makeContainer(client);  // the floor plan is read when first asked for
    core::Order order = twoLineOrder();
    order.tableId = c.orderTable;
    open(order, 4);
    // The override takes the place of the order's own table in both lookups: with "t2" given, the
    // room of "t1" must not be returned either.
    const auto table = engine()._tableForCurrentOrder(c.override);
    const auto room = engine()._roomForCurrentOrder(c.override);
    EXPECT_EQ(table ? std::optional(table->id) : std::nullopt, c.table);
    EXPECT_EQ(room ? std::optional(room->id) : std::nullopt, c.room);
    if (table) {
      // The fees name the entries: 3 is the "t2" moved to, 4 is "t3", and 1 is the first "t1"; a 2
      // would mean that the second "t1" was taken.
      EXPECT_EQ(table->fixedPrice, (c.override ? 3 : c.orderTable == "t3" ? 4 : 1));
    }
    if (room) {
      EXPECT_EQ(room->serviceFeePercent, 7) << "the first room of the id";
    }
  }
}

}  // namespace
}  // namespace cashier
