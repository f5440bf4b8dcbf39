/*
 * Exercises edits to the lines of an order: quantity, weight, removal, guest, takeaway, note,
 * discount and the number of guests. The central question is whether an edit stays local or is
 * sent at once: taking away from a line the server already has is saved immediately, while raising
 * it, or editing unsent lines, waits for the next save. Tests open an order, run an edit through
 * finish and look at the recorded item requests, the lines and the last error. Checks on frozen,
 * paid, platform and combo orders come before the edit, so a refusal leaves the order unchanged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_lines_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

TEST_F(OrderLinesTest, ASentLineLosingQuantityIsSavedAtOnce) {
  readSettings(settings, R"({"allowKitchenItemCancel": true})");
  open(twoLineOrder(), 4);
  // The percentage is put into the state by hand, so the save has to compute the discount from it
  // and from the new subtotal.
  engine().setState(current().copyWith({.discountPercent = 10.0}));
  core::Order answer = twoLineOrder();
  // The answer lacks l1 although the request contains it. A state holding l2 alone therefore shows
  // that the answer replaced the local lines.
  answer.items = {pendingLine("l2")};
  serverSaves(answer);

  // One piece at 25000 plus l2 at 50000 makes 75000, and 10 % of that is the discount of 7500. The
  // whole list is sent, not just the changed line.
  ASSERT_TRUE(
      finish(engine().changeQty("l1", 1, {.authorizedBy = "m1", .reason = "mehmon ketdi"})));
  ASSERT_EQ(patches().size(), 1u);
  const PosRequest body = patches()[0];
  EXPECT_EQ(textAt(body, "/authorizedByEmployeeId"), "m1");
  EXPECT_EQ(textAt(body, "/cancellationReason"), "mehmon ketdi");
  ASSERT_EQ(sizeAt(body, "/items"), 2u);
  EXPECT_EQ(decimalAt(body, "/items/0/quantity"), 1);
  EXPECT_EQ(decimalAt(body, "/items/0/totalPrice"), 25000.0);
  EXPECT_EQ(decimalAt(body, "/subtotal"), 75000.0);
  EXPECT_EQ(decimalAt(body, "/discount"), 7500.0) << "the percentage held here goes with the lines";
  EXPECT_EQ(decimalAt(body, "/discountPercent"), 10.0);
  EXPECT_EQ(current().order->items, answer.items) << "the server's answer decides";
  EXPECT_EQ(current().version, 5);

  // A raise changes only the local line, 5 × 25000 = 125000, and the number of requests stays at
  // 1.
  ASSERT_TRUE(finish(engine().changeQty("l2", 5)));
  EXPECT_EQ(patches().size(), 1u) << "raising a sent line waits for the next save";
  EXPECT_EQ(lines()[0].quantity, 5);
  EXPECT_EQ(lines()[0].totalPrice, 125000.0);

  // Removing the last line sends an empty list. As no reason was given, its key is left out of the
  // request.
  ASSERT_TRUE(finish(engine().removeItem("l2", {.authorizedBy = "m1"})));
  ASSERT_EQ(patches().size(), 2u);
  EXPECT_EQ(sizeAt(patches()[1], "/items"), 0u);
  EXPECT_FALSE(keyIn(patches()[1], "cancellationReason"));
}

TEST_F(OrderLinesTest, ASentWeighedLineLosingWeightIsSavedAtOnce) {
  readSettings(settings, R"({"allowKitchenItemCancel": true})");
  core::OrderItem weighed = pendingLine("w");
  weighed.isWeighted = true;
  weighed.quantity = 1;
  // For a weighed line the price is per kilo and the quantity stays 1, so 0.5 kg at 20000 costs
  // 10000.
  weighed.unitPrice = 20000;
  weighed.pricePerKg = 20000;
  weighed.weight = 0.5;
  weighed.totalPrice = 10000;
  core::Order order = twoLineOrder();
  order.items = {weighed};
  open(order, 4);
  serverSaves(order);

  // The typed amount overrides the computed one: 0.8 × 20000 would be 16000, but 15000 is kept.
  ASSERT_TRUE(finish(engine().changeWeight("w", 0.8, {}, 15000)));
  EXPECT_TRUE(patches().empty()) << "more weight waits for the save";
  EXPECT_EQ(lines()[0].weight, 0.8);
  EXPECT_EQ(lines()[0].totalPrice, 15000.0) << "the typed amount";
  EXPECT_EQ(lines()[0].weighedAt, clock.now().toLocal());

  // Below both the 0.8 held here and the 0.5 the order was opened with, so it is saved at once.
  // The weight is rounded to three decimals before pricing: 0.25 × 20000 = 5000, where 0.2504
  // would give 5008.
  ASSERT_TRUE(finish(engine().changeWeight("w", 0.2504, {.authorizedBy = "m1"})));
  ASSERT_EQ(patches().size(), 1u);
  const PosRequest patch = patches()[0];
  EXPECT_EQ(decimalAt(patch, "/items/0/weight"), 0.25);
  EXPECT_EQ(decimalAt(patch, "/items/0/totalPrice"), 5000.0);
  EXPECT_EQ(decimalAt(patch, "/items/0/quantity"), 1);
  EXPECT_EQ(textAt(patches()[0], "/authorizedByEmployeeId"), "m1");
}

TEST_F(OrderLinesTest, APendingWeighLineBecomesWeighedAtItsPricePerKilo) {
  openEmpty();
  ASSERT_TRUE(
      add(1, melon, {.quantity = 2, .modifiers = {modifier("a", 1000)}, .pendingWeigh = true}));
  const std::string id = lines()[0].id;
  // Pieces can still be counted while the line waits for the scale, but they cost nothing; the
  // modifier's 1000 is not charged yet either.
  ASSERT_TRUE(finish(engine().changeQty(id, 3)));
  EXPECT_EQ(lines()[0].quantity, 3);
  EXPECT_EQ(lines()[0].totalPrice, 0.0) << "nothing to charge before the scale";

  // The weight is rounded to 1.235, which costs 24700; the modifier adds 1000 once, not once for
  // each of the 3 pieces, giving 25700. The pieces move to orderedQuantity and the quantity
  // becomes 1.
  ASSERT_TRUE(finish(engine().changeWeight(id, 1.2345)));
  const core::OrderItem& line = lines()[0];
  EXPECT_EQ(line.weight, 1.235);
  EXPECT_EQ(line.unitPrice, 20000.0);
  EXPECT_EQ(line.quantity, 1);
  EXPECT_EQ(line.orderedQuantity, 3);
  EXPECT_EQ(line.totalPrice, 25700.0);
  EXPECT_EQ(line.isWeighted, true);
  EXPECT_FALSE(line.pendingWeigh);
  EXPECT_EQ(current().order->total, 25700.0);

  // The call succeeds but has no effect, so a caller cannot tell from the result that the quantity
  // was ignored.
  ASSERT_TRUE(finish(engine().changeQty(id, 4)));
  EXPECT_EQ(lines()[0].quantity, 1) << "a weighed line has no pieces to count";
}

TEST_F(OrderLinesTest, RemovalsTakeTheLineOrTheWholeCombo) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Lines made here share one combo instance, which is what ties c1 and c2 together when either is
  // removed.
  const auto comboLine = [](std::string id) {
    core::OrderItem line = pendingLine(std::move(id));
    line.comboId = "k1";
    line.comboInstanceId = "i1";
    line.comboName = "Tushlik";
    return line;
  };
  struct Case {
    const char* name;
    std::function<QCoro::Task<bool>(CurrentOrderNotifier&)> edit;
    std::vector<std::string> left;
  };
  // Zero, negative and not-a-number values all act as a removal. An unknown id is no failure: the
  // edit returns true and leaves the three lines in place.
  const std::vector<Case> cases = {
      {"a combo's line", [](auto& e) { return e.removeItem("c1"); }, {"p"}},
      {"a plain line", [](auto& e) { return e.removeItem("p"); }, {"c1", "c2"}},
      {"a quantity of 0", [](auto& e) { return e.changeQty("p", 0); }, {"c1", "c2"}},
      {"a negative quantity", [](auto& e) { return e.changeQty("p", -2); }, {"c1", "c2"}},
      {"a weight of 0", [](auto& e) { return e.changeWeight("p", 0); }, {"c1", "c2"}},
      {"a negative weight", [](auto& e) { return e.changeWeight("p", -0.3); }, {"c1", "c2"}},
      {"a weight that is no number",
       [nan](auto& e) { return e.changeWeight("p", nan); },
       {"c1", "c2"}},
      {"an unknown line", [](auto& e) { return e.removeItem("nope"); }, {"c1", "p", "c2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openUnsent({comboLine("c1"), pendingLine("p"), comboLine("c2")});
    // An error is planted first, since otherwise finding none at the end would prove nothing.
    engine().setState(current().copyWith({.lastError = std::make_shared<const NetworkFailure>()}));
    ASSERT_TRUE(finish(c.edit(engine())));
    EXPECT_EQ(ids(lines()), c.left);
    // Each line costs 50000, so the total follows the number left: 50000 for one, 100000 for two,
    // 150000 for three.
    EXPECT_EQ(current().order->total, 50000.0 * static_cast<double>(c.left.size()));
    EXPECT_EQ(errorOf(current()), "none") << "an applied edit clears the error";
  }
  EXPECT_TRUE(patches().empty()) << "unsent lines go locally";
}

TEST_F(OrderLinesTest, TheKitchenPolicyGuardsLinesTheServerHadWhenOpened) {
  const std::string disabled = "ApiFailure(Oshxonaga yuborilgan taomni bekor qilish o'chirilgan)";
  const std::string cooking = "ApiFailure(Taom allaqachon tayyorlanmoqda — bekor qilib bo'lmaydi)";
  const std::string late = "ApiFailure(Bekor qilish vaqti o'tib ketgan (5 daqiqa))";
  struct Case {
    const char* name;
    std::string settings;  // JSON text
    std::string status;
    std::optional<std::chrono::minutes> age;
    bool firedHere;
    bool override;
    std::string refusal;  // empty: saved
  };
  const std::string on = R"({"allowKitchenItemCancel": true})";
  // The limit is inclusive: 5 minutes passes and 6 does not. A negative window falls back to those
  // 5 minutes, as the message shows. A line being cooked or ready is refused even inside the
  // window, and the status is matched in upper and lower case. A missing creation time does not
  // block the cancellation.
  const std::vector<Case> cases = {
      {"cancel switched off", "{}", "PENDING", std::nullopt, false, false, disabled},
      {"switched off, approved against it", "{}", "PENDING", std::nullopt, false, true, ""},
      {"cooking", on, "cooking", std::nullopt, false, false, cooking},
      {"ready", on, "READY", 1min, false, false, cooking},
      {"no creation time", on, "PENDING", std::nullopt, false, false, ""},
      {"created 5 minutes ago", on, "PENDING", 5min, false, false, ""},
      {"created 6 minutes ago", on, "PENDING", 6min, false, false, late},
      {"6 minutes under a negative window",
       R"({"allowKitchenItemCancel": true, "kitchenCancelWindowMinutes": -3})", "PENDING", 6min,
       false, false, late},
      {"fired from this till, switched off", "{}", "COOKING", 30min, true, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    readSettings(settings, c.settings);
    // A new container for each case keeps the state and settings used by the previous engine from
    // carrying over.
    container = makeContainer(client);
    server.clearRequests();
    core::OrderItem line = pendingLine("l1");
    line.itemStatus = c.status;
    // The age is counted back from the test clock, so the 5 and 6 minute cases are exact and do
    // not depend on how long the test runs.
    if (c.age) line.createdAt = clock.now().add(-std::chrono::microseconds(*c.age));
    if (c.firedHere) line.firedQuantity = 2;
    core::Order order = twoLineOrder();
    order.items = {line};
    open(order, 4);
    if (c.firedHere) {
      // With the set emptied, l1 no longer counts as a line the server had when the order was
      // opened. Its firedQuantity still makes the reduction save at once, but the kitchen policy
      // is not applied.
      engine().setState(current().copyWith({.dispatchedItemIds = std::set<std::string>{}}));
    }
    serverSaves(order);

    // An empty refusal means success with one request; otherwise the call fails and sends none.
    EXPECT_EQ(finish(engine().changeQty("l1", 1, {.kitchenCancelOverride = c.override})),
              c.refusal.empty());
    EXPECT_EQ(patches().size(), c.refusal.empty() ? 1u : 0u);
    if (!c.refusal.empty()) {
      EXPECT_EQ(errorOf(current()), c.refusal);
      EXPECT_EQ(lines()[0].quantity, 2);
      EXPECT_EQ(engine().kitchenCancelDecisionFor("l1").allowed, false);
      // Removal goes through the same guard as a lower quantity and gives the same message.
      EXPECT_FALSE(finish(engine().removeItem("l1")));
      EXPECT_EQ(errorOf(current()), c.refusal);
    }
  }
}

TEST_F(OrderLinesTest, AComboLineKeepsItsQuantityWeightGuestAndTakeaway) {
  core::OrderItem part = pendingLine("c1");
  part.comboInstanceId = "i1";
  part.comboName = "Tushlik";
  core::OrderItem unnamed = part;
  unnamed.id = "c2";
  unnamed.comboInstanceId = "i2";
  unnamed.comboName = std::nullopt;
  // The common end of all the messages; its last parenthesis closes the "ApiFailure(" that each
  // case opens.
  const std::string tail =
      " o'zgartirib bo'lmaydi — combo BUTUN sotiladi. Faqat alternativani almashtirish mumkin "
      "(combo sarlavhasidagi 'Tahrirlash' tugmasi))";
  struct Case {
    const char* name;
    std::function<QCoro::Task<bool>(CurrentOrderNotifier&)> edit;
    std::string refusal;
  };
  // A weight of 0 would remove a plain line, but on a combo line the refusal comes first. The last
  // case addresses index 1, the combo without a name, and the message falls back to "Combo".
  const std::vector<Case> cases = {
      {"quantity", [](auto& e) { return e.changeQty("c1", 3); },
       "ApiFailure(Tushlik tarkibidagi qatorning miqdorini" + tail},
      {"weight", [](auto& e) { return e.changeWeight("c1", 0.4); },
       "ApiFailure(Tushlik tarkibidagi qatorning vaznini" + tail},
      {"removal by weight", [](auto& e) { return e.changeWeight("c1", 0); },
       "ApiFailure(Tushlik tarkibidagi qatorning vaznini" + tail},
      {"guest", [](auto& e) { return e.setItemGuest(2, 0); },
       "ApiFailure(Tushlik tarkibidagi qatorning mehmonini" + tail},
      {"takeaway of an unnamed combo", [](auto& e) { return e.setItemTakeaway(1, true); },
       "ApiFailure(Combo tarkibidagi qatorning saboy holatini" + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openUnsent({part, unnamed});
    const auto before = current().order;
    EXPECT_FALSE(finish(c.edit(engine())));
    EXPECT_EQ(errorOf(current()), c.refusal);
    EXPECT_EQ(current().order, before);
  }
  // A note is not part of the combo's protection: it is accepted and clears the error left by the
  // last refusal.
  ASSERT_TRUE(finish(engine().setItemNote("c1", "achchiq")));
  EXPECT_EQ(lines()[0].note, "achchiq");
  EXPECT_EQ(errorOf(current()), "none");
}

TEST_F(OrderLinesTest, ALineByIndexOutsideTheListChangesNothing) {
  openUnsent({pendingLine("a"), pendingLine("b")});
  // The argument order differs between the two calls: setItemGuest takes the guest and then the
  // index, setItemTakeaway the index first.
  ASSERT_TRUE(finish(engine().setItemGuest(3, 1)));
  ASSERT_TRUE(finish(engine().setItemTakeaway(0, true)));
  EXPECT_EQ(lines()[1].guestNo, 3);
  EXPECT_TRUE(lines()[0].takeaway);
  // An empty guest takes the line away from its guest again.
  ASSERT_TRUE(finish(engine().setItemGuest(std::nullopt, 1)));
  EXPECT_EQ(lines()[1].guestNo, std::nullopt);

  engine().setState(current().copyWith({.lastError = std::make_shared<const NetworkFailure>()}));
  const CurrentOrderState before = current();
  // With two lines, index 2 is just past the end. Unlike a removal with an unknown id, which
  // succeeds and clears the error, a bad index returns false and leaves the whole state as it was.
  EXPECT_FALSE(finish(engine().setItemGuest(2, 2)));
  EXPECT_FALSE(finish(engine().setItemTakeaway(-1, true)));
  EXPECT_EQ(current(), before) << "the earlier error stays too";
}

TEST_F(OrderLinesTest, LocalEditsRunTheChecksEvenForAnUnknownLine) {
  struct Case {
    const char* name;
    std::function<void(core::Order&)> order;
    double paid;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"frozen", [](core::Order& o) { o.status = core::OrderStatus::paymentWaiting; }, 0,
       "ConflictFailure() #order_frozen"},
      {"a delivery platform's", [](core::Order& o) { o.source = core::OrderSource::yandexEats; }, 0,
       "ConflictFailure() #order_aggregator_readonly"},
      {"paid", [](core::Order&) {}, 100000,
       "ConflictFailure(Buyurtma to'langan — tahrirlash yopiq. O'zgartirish uchun buyurtmani "
       "yakunlab, qaytarish oynasidan foydalaning.)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order order = twoLineOrder();
    c.order(order);
    // Only the lines are passed on here, so the changed status or source and the paid amount are
    // put into the state afterwards.
    openUnsent(order.items.items());
    engine().setState(current().copyWith({.order = order, .paidTotal = c.paid}));
    const auto before = current().order;
    // No line has this id, and a removal would otherwise succeed without effect; the refusal shows
    // that the order is checked before the line is looked up.
    EXPECT_FALSE(finish(engine().removeItem("nope")));
    EXPECT_EQ(errorOf(current()), c.refusal);
    EXPECT_FALSE(finish(engine().setItemNote("l1", "x")));
    EXPECT_FALSE(add(1, plov));
    EXPECT_EQ(current().order, before);
  }
}

TEST_F(OrderLinesTest, TheDiscountIsKeptEvenWhenItsSaveIsRefused) {
  open(twoLineOrder(), 4);
  // The first attempt to lock is turned down and the second granted, so the first discount never
  // gets as far as a PATCH.
  server.route("POST", api("/orders/o1/lock")).answer(lockedAnswer()).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(twoLineOrder(), 5));

  // The call returns false because the save failed, yet the 10 % stays in the state and would go
  // out with a later save.
  EXPECT_FALSE(finish(engine().applyDiscountPercent(10)));
  EXPECT_EQ(current().discountPercent, 10.0);
  EXPECT_TRUE(patches().empty());
  EXPECT_EQ(errorOf(current()), "LockedFailure(locked)");

  // This is the first PATCH of the test: 15 % of 100000 is 15000, leaving 85000.
  ASSERT_TRUE(finish(engine().applyDiscountPercent(15)));
  const PosRequest body = patches().at(0);
  EXPECT_EQ(decimalAt(body, "/discountPercent"), 15.0);
  EXPECT_EQ(decimalAt(body, "/discount"), 15000.0);
  EXPECT_EQ(decimalAt(body, "/total"), 85000.0);

  EXPECT_FALSE(finish(engine().applyDiscountPercent(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(current().discountPercent, 15.0) << "no number is no percentage";
  EXPECT_EQ(patches().size(), 1u);
}

// What the approver granted is an amount: more lines must not make it more.
TEST_F(OrderLinesTest, AFixedDiscountStaysTheAmountEnteredAsTheLinesChange) {
  // The order starts at 100000, so an amount of 12500 is sent together with its equivalent of 12.5
  // %.
  open(twoLineOrder(), 4);
  serverSaves(twoLineOrder());

  ASSERT_TRUE(finish(engine().applyDiscountAmount(12500)));
  const PosRequest granted = patches().at(0);
  EXPECT_EQ(decimalAt(granted, "/discount"), 12500.0);
  EXPECT_EQ(decimalAt(granted, "/discountPercent"), 12.5);
  EXPECT_EQ(decimalAt(granted, "/total"), 87500.0);

  // Two more pieces of l2 add 50000. The amount stays at 12500 and the percentage is derived anew,
  // 12500 / 150000, about 8.33 %; recalculating the other way would raise the discount to 18750.
  ASSERT_TRUE(finish(engine().changeQty("l2", 4)));
  EXPECT_EQ(current().order->subtotal, 150000.0);
  EXPECT_EQ(current().order->discount, 12500.0) << "not 12.5 % of the new subtotal";
  EXPECT_DOUBLE_EQ(current().discountPercent.value_or(0), 12500.0 / 150000 * 100);
  ASSERT_TRUE(finish(engine().saveItems()));
  const PosRequest saved = patches().at(1);
  EXPECT_EQ(decimalAt(saved, "/subtotal"), 150000.0);
  EXPECT_EQ(decimalAt(saved, "/discount"), 12500.0);
  EXPECT_DOUBLE_EQ(decimalAt(saved, "/discountPercent").value_or(0), 12500.0 / 150000 * 100);
  EXPECT_EQ(decimalAt(saved, "/total"), 137500.0);

  // The save above was answered with the original two lines, so the base is 100000 again and 10 %
  // gives 10000, not 15000.
  ASSERT_TRUE(finish(engine().applyDiscountPercent(10)));
  EXPECT_FALSE(current().fixedDiscount.has_value()) << "a percentage takes its place";
  EXPECT_EQ(decimalAt(patches().at(2), "/discount"), 10000.0);
}

// --- Guests ---

class GuestCountTest : public OrderLinesTest {
 protected:
  // The product is the same by default, so that lines of different guests can become equal once
  // they belong to the same guest.
  static core::OrderItem guestLine(std::string id, int64_t guest, std::string productId = "osh") {
    core::OrderItem line = pendingLine(std::move(id));
    line.productId = std::move(productId);
    line.guestNo = guest;
    return line;
  }

  // Guest 1's osh, guest 3's equal osh, guest 4's osh sent earlier, guest 3's
  // takeaway osh and guest 4's osh in a combo.
  void openFourGuests(core::OrderStatus status) {
    core::OrderItem takeaway = guestLine("t3", 3);
    takeaway.takeaway = true;
    core::OrderItem combo = guestLine("k4", 4);
    combo.comboInstanceId = "i1";
    core::Order order = twoLineOrder();
    order.status = status;
    order.guestCount = 4;
    order.items = {guestLine("a1", 1), guestLine("a3", 3), guestLine("s4", 4), takeaway, combo};
    open(order, 4);
    // Only s4 counts as sent earlier, whatever was recorded on opening; this separates it from a1
    // and a3, which may be merged.
    engine().setState(current().copyWith({.dispatchedItemIds = std::set<std::string>{"s4"}}));
    // The server answers a count of 2 at version 6 whatever number is asked for, so tests can tell
    // its count from the requested one.
    core::Order counted = order;
    counted.guestCount = 2;
    server.route("PATCH", api("/orders/o1/guests")).answer(orderAnswer(counted, 6));
    serverSaves(order);
  }
};

TEST_F(GuestCountTest, FewerGuestsMoveTheirLinesToGuestOne) {
  openFourGuests(core::OrderStatus::confirmed);
  ASSERT_TRUE(finish(engine().setGuestCount(2, "m1")));

  const auto guests = sent("PATCH", "/orders/o1/guests");
  ASSERT_EQ(guests.size(), 1u);
  // The approver m1 is not part of this request; it appears only in the save of the lines that
  // follows.
  const std::string guestsSent = R"({"guestCount": 2, "employeeId": "w1"})";
  EXPECT_TRUE(bodyIs(guests[0], guestsSent));
  EXPECT_EQ(guests[0].header("If-Match"), "4");
  ASSERT_EQ(patches().size(), 1u) << "merged lines of a confirmed order are saved at once";
  const PosRequest body = patches()[0];
  EXPECT_EQ(textAt(body, "/authorizedByEmployeeId"), "m1");
  // The order of the two requests matters: the count goes out at version 4, and its answer
  // supplies the 6 that the lines are saved with.
  EXPECT_EQ(patches()[0].header("If-Match"), "6") << "at the guest count's version";
  // Each line is condensed to id, guest and quantity, so that one comparison covers order and
  // merging. In "a1/1x4", a1 belongs to guest 1 and holds 4 pieces: its own 2 and the 2 of a3. The
  // line sent earlier, s4, moves to guest 1 but keeps its own entry.
  std::vector<std::string> sentIds;
  for (std::size_t i = 0; i < sizeAt(body, "/items"); ++i) {
    const std::string line = "/items/" + std::to_string(i);
    sentIds.push_back(
        textAt(body, line + "/id").value() + "/" +
        std::to_string(static_cast<int>(decimalAt(body, line + "/guestNo").value())) + "x" +
        std::to_string(static_cast<int>(decimalAt(body, line + "/quantity").value())));
  }
  EXPECT_EQ(sentIds, (std::vector<std::string>{"a1/1x4", "s4/1x2", "t3/3x2", "k4/1x2"}));
}

TEST_F(GuestCountTest, ADraftOrARaiseStaysOnThisTill) {
  openFourGuests(core::OrderStatus::draft);
  ASSERT_TRUE(finish(engine().setGuestCount(2)));
  EXPECT_EQ(sent("PATCH", "/orders/o1/guests").size(), 1u) << "the count itself is stored";
  EXPECT_TRUE(patches().empty());
  EXPECT_EQ(ids(lines()), (std::vector<std::string>{"a1", "s4", "t3", "k4"}));
  // Merging changes no amounts: a1 now costs 4 × 25000 = 100000, and with three other lines at
  // 50000 the subtotal is 250000, as it was for five lines.
  EXPECT_EQ(lines()[0].quantity, 4);
  EXPECT_EQ(lines()[0].totalPrice, 100000.0);
  EXPECT_EQ(current().order->guestCount, 2);
  EXPECT_EQ(current().order->subtotal, 250000.0);
  EXPECT_EQ(current().version, 6);
  EXPECT_FALSE(current().inFlight);

  openFourGuests(core::OrderStatus::confirmed);
  // The draft part already sent its count, which would otherwise be included in the number checked
  // below.
  server.clearRequests();
  const auto before = current().order->items;
  ASSERT_TRUE(finish(engine().setGuestCount(6)));
  EXPECT_EQ(sent("PATCH", "/orders/o1/guests").size(), 1u);
  EXPECT_TRUE(patches().empty());
  EXPECT_EQ(current().order->items, before);
  EXPECT_EQ(current().order->guestCount, 2) << "the count the server answered";
}

TEST_F(GuestCountTest, ACountOfNoGuestsOrARefusalSendsNothing) {
  openFourGuests(core::OrderStatus::confirmed);
  const CurrentOrderState before = current();
  // A count below 1 is turned down quietly: the state stays equal, so not even an error is set.
  EXPECT_FALSE(finish(engine().setGuestCount(0)));
  EXPECT_FALSE(finish(engine().setGuestCount(-2)));
  EXPECT_EQ(current(), before);

  // The order is handed to another waiter in the state alone, which is enough for the refusal to
  // come before any request.
  core::Order other = *current().order;
  other.waiterId = "w9";
  engine().setState(current().copyWith({.order = other}));
  EXPECT_FALSE(finish(engine().setGuestCount(2)));
  EXPECT_EQ(errorOf(current()),
            "AuthFailure(Bu buyurtma boshqa xodimga tegishli — tahrirlash huquqingiz yo'q.)");
  EXPECT_TRUE(server.requests().empty());

  // Restores the order and clears the error, so that the failure checked next can only come from
  // the server. The routes are cleared as well, since the earlier one would answer with success.
  engine().setState(current().copyWith({.order = *before.order, .clearError = true}));
  server.clearRoutes();
  server.route("PATCH", api("/orders/o1/guests")).answer(downAnswer());
  EXPECT_FALSE(finish(engine().setGuestCount(2)));
  EXPECT_EQ(errorOf(current()), "NetworkFailure(HTTP 503)");
  // Lines move and merge only after the server has accepted the count, so a failed request leaves
  // nothing to undo.
  EXPECT_EQ(current().order, before.order) << "the lines stay as they were";
  EXPECT_FALSE(current().inFlight);
}

}  // namespace
}  // namespace cashier
