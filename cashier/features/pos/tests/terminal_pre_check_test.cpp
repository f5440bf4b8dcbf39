// The terminal's pre-check and the freeze of a bill for payment, driven over
// the real order engine and the POS-server double.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_save_fixture.h"
#include "test_support/fake_print_service.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

// --- Pre-check and freeze ---------------------------------------------------------

TEST_F(TerminalSaveTest, ThePreCheckCarriesItsNamesAndFiguresInOrder) {
  // The three percentages differ on purpose: 10 for service, 5 for takeaway and 15 for the room
  // below. Two figures swapped in the request would then fail an expectation instead of matching
  // by chance.
  setSettings(
      R"({"serviceChargeEnabled": true, "serviceChargeRate": 10, "takeawayServiceChargeRate": 5})");
  core::Room hall;
  hall.id = "r1";
  hall.name = "Zal";
  hall.serviceFeePercent = 15;
  core::RestaurantTable table;
  table.id = "t1";
  table.roomId = "r1";
  table.number = 4;
  table.waiterName = "Table waiter";
  rooms = std::vector<core::Room>{hall};
  tables = std::vector<core::RestaurantTable>{table};
  storeRooms(*db, std::vector<core::Room>{hall});
  storeTable(*db, table);
  // orderOf() gives the order the waiter "w1", so this stored name competes with the "Table
  // waiter" set on the table. Without the stored user the two sources could not be told apart.
  storeUser(*db, employeeWith("w1", core::UserRole::waiter, "Aziza"));
  rebuild();

  // Line b alone, with the last argument set, makes up the takeaway charge: 5 percent of 20000 is
  // the 1000 expected below, while 5 percent of the whole 120000 would be 6000.
  core::Order order = orderOf({lineOf("a", 100000), lineOf("b", 20000, 1, std::nullopt, true)});
  order.tableId = "t1";
  // A cashier "c1" is signed in rather than the default "w1", so that requestedBy cannot be
  // mistaken for the order's waiter.
  CashierTerminal& t = start(order, employeeWith("c1", core::UserRole::cashier, "Dilnoza"));
  run(t._printPreReceipt());

  ASSERT_EQ(printer->preReceipts.size(), 1u);
  const PreReceiptRequest& got = printer->preReceipts[0];
  EXPECT_EQ(got.cashierName, std::nullopt) << "no checkout cashier on a pre-check";
  EXPECT_EQ(got.order.id, "o1");
  EXPECT_EQ(got.placeName, "Zal -> Stol 4");
  EXPECT_EQ(got.requestedBy, "c1");
  EXPECT_EQ(got.strings, ReceiptStrings{});
  EXPECT_EQ(got.roomServicePercent, 15.0);
  EXPECT_EQ(got.serviceChargePercent, 10.0);
  EXPECT_DOUBLE_EQ(got.takeawayServiceCharge, 1000);
  EXPECT_EQ(got.waiterName, "Aziza") << "the order's waiter before the table's";
  // back() on an empty vector is undefined, so the test has to stop here when nothing was written.
  ASSERT_FALSE(writes().empty());
  EXPECT_EQ(writes().back(), "PATCH /orders/o1/status paymentWaiting");
  EXPECT_EQ(bars(), std::vector<std::string>{"Bill printed"});
}

TEST_F(TerminalSaveTest, ThePreCheckFreezesADineInBillWhateverThePrinterSays) {
  struct Case {
    const char* name;
    OrderType type;
    OrderStatus status;
    bool printerThere;
    std::optional<std::string> job;
    std::vector<std::string> writes;
    std::size_t preChecks;
    std::vector<std::string> bars;
  };
  // Two cases have no print job but differ in what the user sees. With a service that returns no
  // job the till stays quiet, and with no service at all a bar says the bill was not printed. Both
  // still freeze the order.
  const std::vector<Case> cases = {
      {"clean dine-in",
       OrderType::dineIn,
       OrderStatus::confirmed,
       true,
       "job-7",
       {"PATCH /orders/o1/status paymentWaiting"},
       1,
       {"Bill printed"}},
      {"a draft is saved and sent first",
       OrderType::dineIn,
       OrderStatus::draft,
       true,
       "job-7",
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed", "POST /orders/o1/fire",
        "PATCH /orders/o1/status paymentWaiting"},
       1,
       {"Sent to kitchen", "Bill printed"}},
      {"pre-checks switched off",
       OrderType::dineIn,
       OrderStatus::confirmed,
       true,
       std::nullopt,
       {"PATCH /orders/o1/status paymentWaiting"},
       1,
       {}},
      {"no print service",
       OrderType::dineIn,
       OrderStatus::confirmed,
       false,
       std::nullopt,
       {"PATCH /orders/o1/status paymentWaiting"},
       0,
       {"No printer is set up: the bill was not printed"}},
      {"takeaway is not frozen",
       OrderType::takeaway,
       OrderStatus::confirmed,
       true,
       "job-7",
       {},
       1,
       {"Bill printed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The print-service override reads these two members when it is called, so both are set before
    // the rebuild and before the terminal is shown.
    withPrinter = c.printerThere;
    printer = std::make_shared<test_support::FakePrintService>(std::set<std::string>{}, c.job);
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, c.type, c.status));
    run(t._printPreReceipt());
    EXPECT_EQ(writes(), c.writes);
    // With no print service the fake still exists but is not handed out, so its list can be read
    // and stays at 0.
    EXPECT_EQ(printer->preReceipts.size(), c.preChecks);
    EXPECT_EQ(bars(), c.bars);
    const bool frozen = c.type == OrderType::dineIn;
    EXPECT_EQ(current().order->status,
              frozen ? OrderStatus::paymentWaiting : OrderStatus::confirmed);
    // An order that is not frozen stays confirmed, and a second pre-check prints again, taking the
    // count from 1 to 2.
    if (!frozen) {
      run(t._printPreReceipt());
      EXPECT_EQ(printer->preReceipts.size(), 2u) << "printed again";
    }
    // Each case opens its own order "o1", so the engine lets go of the last one first.
    finish(engine().clear());
  }
}

TEST_F(TerminalSaveTest, AFailedSaveStopsThePreCheck) {
  // Takes the place of the items handler from serve(), so the save is refused and the server's
  // text should reach the user.
  server.route("PATCH", api("/orders/o1/items")).answer(detailAnswer(400, "No stock"));
  CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
  // The added line makes the cart dirty. A clean confirmed order goes straight to the freeze
  // without an items request, and the refusal would not be met.
  addLine();
  run(t._printPreReceipt());
  EXPECT_EQ(writes(), std::vector<std::string>{"PATCH /orders/o1/items"});
  EXPECT_TRUE(printer->preReceipts.empty());
  EXPECT_EQ(bars(), std::vector<std::string>{"No stock"});
  EXPECT_EQ(current().order->status, OrderStatus::confirmed);
}

TEST_F(TerminalSaveTest, AFreezeRefusedByALockIsForcedAndRetriedOnceOnlyWithForceClose) {
  struct Case {
    const char* name;
    bool forceClose;
    std::vector<PosAnswer> freezeAnswers;
    std::size_t freezes;
    std::size_t forcedLocks;
    bool frozen;
  };
  // An answer queued on the route bypasses keptStatus(), so the frozen status and a version above
  // the opening 1 have to be written into it by hand.
  const auto frozenAnswer = [this] {
    core::Order frozen = orderOf({lineOf("a", 1000)});
    frozen.status = OrderStatus::paymentWaiting;
    return orderAnswer(frozen, 3);
  };
  // The message of the refusal, trimmed, tells it from the lock notice.
  const PosAnswer held =
      PosAnswer::jsonText(423, R"({"detail": "  Held at till 2 ", "heldBy": "till-2"})");
  // Without force-close the first refusal is final. With it there is one more try, so two refusals
  // in a row leave the order confirmed after 2 requests, not 3.
  const std::vector<Case> cases = {
      {"force-close off", false, {held}, 1, 0, false},
      {"force-close on, taken over", true, {held, frozenAnswer()}, 2, 2, true},
      {"force-close on, refused twice", true, {held, held}, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    // Clears the routes, so that freeze answers queued by the case before cannot leak into this
    // one.
    serve();
    auto& route = server.route("PATCH", api("/orders/o1/status"));
    for (const PosAnswer& answer : c.freezeAnswers) route.answer(answer);
    setForceCloseOrders(*container, c.forceClose);
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
    // The freeze is called on its controller directly, so no save or printing adds requests or
    // bars of its own.
    run(t.parts().prechecks._freezeForPayment(1000));
    EXPECT_EQ(sent("PATCH", "/orders/o1/status").size(), c.freezes);
    // Parentheses matter here: this builds forcedLocks copies of the body, and an empty vector for
    // 0.
    EXPECT_EQ(forcedLocks(),
              std::vector<std::string>(c.forcedLocks, R"({"employeeId":"w1","force":true})"));
    EXPECT_EQ(current().order->status,
              c.frozen ? OrderStatus::paymentWaiting : OrderStatus::confirmed);
    // bars() dismisses what it reads, so the texts are kept in a variable before they are counted.
    const std::vector<std::string> shown = bars();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Held at till 2"), c.frozen ? 0 : 1)
        << "the refusal's own message, once";
    finish(engine().clear());
  }
}

}  // namespace
}  // namespace cashier
