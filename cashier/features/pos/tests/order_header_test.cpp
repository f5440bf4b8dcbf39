/*
 * Exercises changes to an order's header (note, waiter, customer and table) while the cart may
 * hold lines the server has not stored. Tests register answers on the test server, open an order
 * at version 4, run an engine call through finish and compare the request sent with the state left
 * behind. The shared theme is how an answer is merged: a shorter list of lines must not wipe out
 * the longer local one, while the changed header field and the new version are taken over. Refused
 * changes are checked both before anything is sent and after the server has said no.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"

namespace cashier {
namespace {

core::Product osh() {
  core::Product p;
  p.id = "osh";
  p.name = "Osh";
  p.price = 30000;
  return p;
}

core::Customer anvar() {
  core::Customer c;
  c.id = "c1";
  c.name = "Anvar";
  c.phone = "+998901234567";
  return c;
}

class OrderHeaderTest : public OrderEngineTest {
 protected:
  // The saved order of two lines, stored as such, and two lines added here
  // since.
  void openWithUnsavedLines() {
    // The first argument is not a count: either call adds a single osh at 30000, so the subtotal
    // becomes 100000 + 30000 + 30000 = 160000.
    open(saved(), 4);
    finish(engine().addItem(1, osh()));
    finish(engine().addItem(2, osh()));
    // An ASSERT in a helper returns from the helper only, so after a failure here the calling test
    // still runs on.
    ASSERT_EQ(current().order->items.size(), 4u);
  }

  // Serves both as the order that is opened and as the base of the server's answers; the expected
  // charges and totals start from its 100000.
  static core::Order saved() {
    core::Order order = twoLineOrder();
    order.subtotal = 100000;
    return order;
  }

  // Whether the one PATCH of `path` sent the JSON text `json`.
  testing::AssertionResult sentBody(std::string_view path, const std::string& json) {
    // More than one request is reported as a failure but the last is still compared; with none
    // there is no body to read, hence the early return.
    const auto requests = sent("PATCH", path);
    EXPECT_EQ(requests.size(), 1u) << path;
    if (requests.empty()) return testing::AssertionFailure() << "nothing sent";
    return bodyIs(requests.back(), json);
  }
};

TEST_F(OrderHeaderTest, ANoteOrAWaiterKeepsTheUnsavedLines) {
  struct Case {
    const char* name;
    std::function<QCoro::Task<bool>(CurrentOrderNotifier&)> change;
    const char* path;
    std::string body;
    std::function<void(core::Order&)> answered;
  };
  const std::vector<Case> cases = {
      {"a note", [](auto& e) { return e.setOrderNote("tez olib keling"); }, "/orders/o1/notes",
       R"({"notes":"tez olib keling","employeeId":"w1"})",
       [](core::Order& o) { o.note = "tez olib keling"; }},
      {"a waiter", [](auto& e) { return e.changeWaiter("w1"); }, "/orders/o1/waiter",
       R"({"waiterId":"w1","employeeId":"w1"})", [](core::Order& o) { o.label = "Hisob 1"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One server serves both cases, so the routes and recorded requests of the first are dropped
    // before the second is checked.
    server.clearRoutes();
    server.clearRequests();
    // The answer carries two lines against four in the cart. Only its header field and version are
    // expected to reach the state.
    core::Order answer = saved();
    c.answered(answer);
    server.route("PATCH", api(c.path)).answer(orderAnswer(answer, 5));
    openWithUnsavedLines();
    const auto cart = current().order->items;

    ASSERT_TRUE(finish(c.change(engine())));
    const auto request = sent("PATCH", c.path).at(0);
    EXPECT_TRUE(bodyIs(request, c.body));
    // The request names the version that was opened, 4; the answer then moves the state to 5,
    // which the next request would have to name.
    EXPECT_EQ(request.header("If-Match"), "4");
    EXPECT_EQ(request.header("Idempotency-Key").size(), 36);
    EXPECT_TRUE(sent("POST", "/orders/o1/lock").empty()) << "no edit lock for the header";
    EXPECT_EQ(current().order->items, cart);
    EXPECT_EQ(current().order->note, answer.note);
    EXPECT_EQ(current().order->label, answer.label);
    // 100000 from the saved lines plus 2 × 30000. The answer's 100000 here would mean that the
    // local lines had dropped out of the sum.
    EXPECT_EQ(current().order->subtotal, 160000.0) << "the figures of the cart";
    EXPECT_EQ(current().order->total, 160000.0);
    EXPECT_EQ(current().version, 5);
    EXPECT_FALSE(current().inFlight);
  }
}

TEST_F(OrderHeaderTest, TheCustomerComesFromTheChoiceAndTheLinesFromTheLongerList) {
  core::Order answer = saved();
  answer.customerId = "c1";
  // This name differs from the chosen one, and the answer sets no phone, so the "Anvar" and the
  // number expected below can only come from the argument of changeCustomer.
  answer.customerName = "Anvar (server)";
  server.route("PATCH", api("/orders/o1/customer")).answer(orderAnswer(answer, 5));
  openWithUnsavedLines();
  // Copied before the call, so that the lines and amounts can be compared with what was held
  // before the answer arrived.
  const core::Order local = *current().order;

  ASSERT_TRUE(finish(engine().changeCustomer(anvar())));
  EXPECT_TRUE(sentBody("/orders/o1/customer",
                       R"({"customerId":"c1","customerName":"Anvar",)"
                       R"("customerPhone":"+998901234567","employeeId":"w1"})"));
  const core::Order& kept = *current().order;
  EXPECT_EQ(kept.items, local.items);
  EXPECT_EQ(kept.subtotal, local.subtotal);
  EXPECT_EQ(kept.total, local.total);
  EXPECT_EQ(kept.customerId, "c1");
  EXPECT_EQ(kept.customerName, "Anvar");
  EXPECT_EQ(kept.customerPhone, "+998901234567");
  EXPECT_EQ(kept.customerAddress, std::nullopt);

  // As many lines in the answer as here: the server's lines and amounts.
  server.clearRequests();
  core::Order longer = answer;
  longer.items = local.items;
  // The four lines here add up to 160000, so finding 1 in the state proves that the amount was
  // taken from the answer and not computed locally.
  longer.subtotal = 1;
  longer.total = 1;
  longer.customerId = std::nullopt;
  longer.customerName = "Anvar";
  longer.customerPhone = "+998900000000";
  longer.customerAddress = "Chilonzor";
  server.clearRoutes();
  server.route("PATCH", api("/orders/o1/customer")).answer(orderAnswer(longer, 6));
  // Null detaches the customer. The answer still has a name, phone and address, yet all three end
  // up empty: the choice wins for the customer even when lines and amounts come from the server.
  ASSERT_TRUE(finish(engine().changeCustomer(std::nullopt)));
  EXPECT_TRUE(sentBody("/orders/o1/customer", R"({"customerId":null,"employeeId":"w1"})"))
      << "detaching sends nothing of the customer";
  EXPECT_EQ(current().order->subtotal, 1.0);
  EXPECT_EQ(current().order->customerName, std::nullopt);
  EXPECT_EQ(current().order->customerPhone, std::nullopt);
  EXPECT_EQ(current().order->customerAddress, std::nullopt);
  EXPECT_EQ(current().version, 6);
}

TEST_F(OrderHeaderTest, AMoveSendsTheNewTablesChargesOnlyForACleanCart) {
  core::RestaurantTable target;
  target.id = "t2";
  target.serviceFeePercent = 10;
  // No service percentage is set on this table, so a move to it sends a service charge of 0.
  core::RestaurantTable bare;
  bare.id = "t3";
  tables = std::vector<core::RestaurantTable>{target, bare};
  struct Case {
    const char* name;
    std::string table;
    double discount;
    // Handed straight to changeTable. No case adds a line, so this flag alone decides whether
    // amounts go into the request.
    bool dirty;
    std::string body;
  };
  // At 10 % the charge is 10000 on 100000 and the total 110000. A discount of 120000 would bring
  // the total to -20000, so it stops at 0.
  const std::vector<Case> cases = {
      {"clean, at 10 %", "t2", 0, false,
       R"({"tableId":"t2","employeeId":"w1","serviceCharge":10000.0,"roomCharge":0.0,)"
       R"("total":110000.0})"},
      {"clean, a discount above the bill", "t3", 120000, false,
       R"({"tableId":"t3","employeeId":"w1","serviceCharge":0.0,"roomCharge":0.0,"total":0.0})"},
      {"unsaved changes", "t2", 0, true, R"({"tableId":"t2","employeeId":"w1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.clearRequests();
    core::Order order = saved();
    order.discount = c.discount;
    core::Order moved = order;
    moved.tableId = c.table;
    server.route("PATCH", api("/orders/o1/table")).answer(orderAnswer(moved, 5));
    open(order, 4);

    ASSERT_TRUE(finish(engine().changeTable(c.table, c.dirty)));
    EXPECT_TRUE(sentBody("/orders/o1/table", c.body));
    // The charges in the request are not written into the local order; the state has to equal the
    // answer in every field.
    EXPECT_EQ(current().order, moved) << "same lines, same type: the answer as it is";
  }
}

TEST_F(OrderHeaderTest, AMovePutsUnsavedLinesBackAndPricesThemAtTheNewTable) {
  core::RestaurantTable target;
  target.id = "t2";
  target.serviceFeePercent = 10;
  tables = std::vector<core::RestaurantTable>{target};
  core::Order takeaway = saved();
  takeaway.orderType = core::OrderType::takeaway;
  takeaway.discount = 4000;
  core::Order seated = takeaway;
  seated.orderType = core::OrderType::dineIn;
  seated.tableId = "t2";
  seated.discount = 0;
  // Two answers for the two moves below, at versions 5 and 6.
  server.route("PATCH", api("/orders/o1/table"))
      .answer(orderAnswer(seated, 5))
      .answer(orderAnswer(seated, 6));

  open(takeaway, 4);
  // The move turns takeaway into dine-in, so the answer is not kept as it is: the service charge
  // is worked out again at the new table, 10 % of 100000.
  ASSERT_TRUE(finish(engine().changeTable("t2", false)));
  const core::Order& dineIn = *current().order;
  EXPECT_EQ(dineIn.items, takeaway.items);
  EXPECT_EQ(dineIn.serviceCharge, 10000.0) << "a dine-in order at a 10 % table";
  EXPECT_EQ(dineIn.discount, 0.0) << "the discount of the answer";
  EXPECT_EQ(dineIn.total, 110000.0);

  // Opening again puts the takeaway order with its discount back, this time to be moved with a
  // line the server does not know.
  open(takeaway, 4);
  finish(engine().addItem(1, osh()));
  ASSERT_TRUE(finish(engine().changeTable("t2", true)));
  const core::Order& kept = *current().order;
  ASSERT_EQ(kept.items.size(), 3u) << "the line added here is back";
  EXPECT_EQ(kept.tableId, "t2");
  // The charge is taken before the discount: 10 % of 130000 is 13000, while 10 % of 126000 would
  // be 12600. The total is 130000 - 4000 + 13000 = 139000.
  EXPECT_EQ(kept.subtotal, 130000.0);
  EXPECT_EQ(kept.discount, 4000.0) << "the discount held before the move";
  EXPECT_EQ(kept.serviceCharge, 13000.0);
  EXPECT_EQ(kept.total, 139000.0);
}

TEST_F(OrderHeaderTest, AFrozenOrPlatformOrderOrAnotherWaitersSendsNothing) {
  const std::vector<std::pair<const char*, std::function<QCoro::Task<bool>(CurrentOrderNotifier&)>>>
      changes = {
          {"note", [](auto& e) { return e.setOrderNote("x"); }},
          {"waiter", [](auto& e) { return e.changeWaiter("w2"); }},
          {"customer", [](auto& e) { return e.changeCustomer(anvar()); }},
          {"table", [](auto& e) { return e.changeTable("t2", false); }},
      };
  struct Refusal {
    const char* name;
    std::function<void(core::Order&)> order;
    std::string error;
  };
  // Frozen and platform orders give a ConflictFailure, a foreign waiter an AuthFailure; the
  // employee in the requests of these tests is w1, not w9.
  const std::vector<Refusal> refusals = {
      {"frozen", [](core::Order& o) { o.status = core::OrderStatus::paymentWaiting; },
       "ConflictFailure() #order_frozen"},
      {"a delivery platform's", [](core::Order& o) { o.source = core::OrderSource::uzumTezkor; },
       "ConflictFailure() #order_aggregator_readonly"},
      {"another waiter's", [](core::Order& o) { o.waiterId = "w9"; },
       "AuthFailure(Bu buyurtma boshqa xodimga tegishli — tahrirlash huquqingiz yo'q.)"},
  };
  // Pairs the three refusals with the four changes. Requests are not cleared in between, so a
  // single one sent by any pair fails the check at the end of the loop body.
  for (const auto& refusal : refusals) {
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(std::string(refusal.name) + ", " + name);
      core::Order order = saved();
      refusal.order(order);
      open(order, 4);
      EXPECT_FALSE(finish(change(engine())));
      EXPECT_EQ(errorOf(current()), refusal.error);
      EXPECT_EQ(current().order, order);
      EXPECT_FALSE(current().inFlight);
      EXPECT_TRUE(server.requests().empty());
    }
  }

  // Without a client the change returns false too, but leaves no error, unlike the refusals above.
  const auto offline = makeContainer(nullptr);
  auto& alone = offline->read(currentOrderProvider.notifier());
  finish(alone.attachOrder(saved(), 4));
  EXPECT_FALSE(finish(alone.setOrderNote("x"))) << "no repository";
  EXPECT_EQ(alone.state().lastError, nullptr);
}

TEST_F(OrderHeaderTest, ARefusedChangeLeavesTheCartAlone) {
  server.route("PATCH", api("/orders/o1/customer")).answer(detailAnswer(400, "no"));
  // The stale answer to the move leads to a reload, which the GET route serves at version 7.
  server.route("PATCH", api("/orders/o1/table")).answer(staleAnswer(7));
  server.route("GET", api("/orders/o1")).answer(orderAnswer(saved(), 7));
  openWithUnsavedLines();
  const auto cart = current().order->items;

  // A plain refusal keeps all four lines and does not attach the customer, although one was
  // chosen.
  EXPECT_FALSE(finish(engine().changeCustomer(anvar())));
  EXPECT_EQ(current().order->items, cart);
  EXPECT_EQ(current().order->customerName, std::nullopt);
  EXPECT_NE(current().lastError, nullptr);
  EXPECT_FALSE(current().inFlight);

  // A conflict ends differently from the 400 above: the two lines added here are gone, as the
  // reloaded order replaces the cart.
  EXPECT_FALSE(finish(engine().changeTable("t2", true)));
  EXPECT_TRUE(current().conflictedRecently);
  EXPECT_EQ(current().version, 7);
  EXPECT_EQ(current().order->items, saved().items) << "a conflict reloads the server's copy";
}

}  // namespace
}  // namespace cashier
