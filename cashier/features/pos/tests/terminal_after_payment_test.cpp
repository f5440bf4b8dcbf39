// The terminal's payment once the money was taken: what the till goes on
// with, a grown total, the save before the dialog and a screen gone away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_payment_fixture.h"
#include "test_support/fake_print_service.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using Lines = std::vector<std::string>;

// One order to pay and the traces its payment must leave. `arrange` runs after the default order
// and routes are set, so it can replace either, and an empty `notice` means that no bar is read.
struct AfterPaymentCase {
  const char* name;
  std::function<void()> arrange;
  size_t fires;
  Lines statuses;
  Lines tables;
  std::string currentAfter;  // "" for none
  const char* notice;
};

TEST_F(TerminalPaymentTest, WhatFollowsThePaymentDependsOnWhetherTheOrderStaysOpen) {
  const auto takeaway = [this] {
    order = billAt("o1", "");
    order.orderType = OrderType::takeaway;
    order.tableId.reset();
  };
  const std::vector<AfterPaymentCase> cases = {
      {"a takeaway order, kept open until served", takeaway, 1, {}, {}, "", ""},
      {"a kept-open order whose fire fails",
       [&] {
         // Answers only the fire with a failure. The payment itself still stands: the paid panel
         // and the single receipt are expected as in the other cases, with the fire's error told
         // on the bar.
         takeaway();
         server.route("POST", api("/orders/o1/fire")).answer(downAnswer());
       },
       1,
       {},
       {},
       "",
       "HTTP 503"},
      {"a kiosk order",
       [this] {
         order = billAt("o1", "");
         order.orderType = OrderType::kiosk;
         order.tableId.reset();
       },
       1,
       {"completed"},
       {},
       "",
       ""},
      {"a bill beside another of its table",
       [this] {
         // With o2 still open on t1, paying o1 must not free the table. The plan line therefore
         // links t1 to o2, and o2 becomes the order on screen instead of none.
         others = {billAt("o2", "t1", OrderStatus::confirmed, 5)};
         server.route("GET", api("/orders/o2")).answer(orderAnswer(others[0], 6));
       },
       0,
       {"completed"},
       {"t1 occupied o2 -"},
       "o2",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the printer, orders, `backs` and routes start afresh here. A
    // receipt left from the case before would make the count 2 instead of 1.
    printer = std::make_shared<test_support::FakePrintService>();
    order = billAt("o1", "t1");
    others.clear();
    backs = 0;
    server.clearRoutes();
    routeDefaults();
    routePayment();
    // Comes after the resets, which would undo its order and routes, and before the terminal is
    // opened on that order.
    c.arrange();
    CashierTerminal& t = openForCashier();
    // Drops the requests made while opening, so the fires and statuses counted below are the
    // payment's own.
    server.clearRequests();
    payInCash(t);
    if (*c.notice != '\0') {
      EXPECT_EQ(nextBarText().toStdString(), c.notice) << "told before the till is cleared";
    }
    ASSERT_TRUE(paidPanelShown());
    EXPECT_EQ(sent("POST", "/orders/o1/fire").size(), c.fires);
    EXPECT_EQ(statusesSent(), c.statuses);
    EXPECT_EQ(printer->receipts.size(), 1u);
    EXPECT_EQ(plan->lines(), c.tables);
    // An absent order is compared as an empty string, which keeps the check from reading the id of
    // no order.
    EXPECT_EQ(current().order ? current().order->id : std::string(), c.currentAfter);
    tap(QStringLiteral("paid-close"));
    settle();
    EXPECT_EQ(backs, 0) << "the terminal stays for the next order or the other bill";
    // A bar left showing could be taken for the notice of the next case.
    dropBars();
  }
}

TEST_F(TerminalPaymentTest, AGrownServerTotalAsksForTheRestWithoutANotice) {
  core::Order grown = order;
  grown.total = 60000;
  // The two lines add up to the new total, 45000 + 15000 = 60000. The second one is the part still
  // to be asked for, which is why the remaining label is searched for "15".
  grown.items = {lineOf("o1-l1", 45000), lineOf("o1-l2", 15000)};
  CashierTerminal& t = openForCashier();
  // The status change is refused as stale at version 7, and the reload below serves the grown
  // order at that same version.
  server.route("PATCH", api("/orders/o1/status")).answer(staleAnswer(7));
  server.route("GET", api("/orders/o1")).answer(orderAnswer(grown, 7));
  payInCash(t);
  // The frame tells of the reloaded order; the payment adds no failure.
  EXPECT_TRUE(test_support::waitUntil([&] {
    // The bar and the remaining amount need not change at the same moment, so both are awaited
    // before either is checked.
    return !barText().isEmpty() &&
           labelText(QStringLiteral("payment-remaining")).contains(QStringLiteral("15"));
  }));
  EXPECT_EQ(barText(),
            QStringLiteral("Another cashier modified this order. Reloaded latest version."));
  EXPECT_NE(find(QStringLiteral("payment-modal")), nullptr);
  EXPECT_TRUE(labelText(QStringLiteral("payment-remaining")).contains(QStringLiteral("15")))
      << labelText(QStringLiteral("payment-remaining")).toStdString();
  // The order is not closed yet, so there is no paid panel, no receipt and no change to the table.
  EXPECT_EQ(find(QStringLiteral("paid-modal")), nullptr);
  EXPECT_TRUE(printer->receipts.empty());
  EXPECT_TRUE(plan->lines().empty());
}

TEST_F(TerminalPaymentTest, TheSaveBeforeTheDialogFollowsTheOrderType) {
  // A dine-in bill saved once and changed since asks first.
  CashierTerminal& t = openForCashier();
  core::Order changed = order;
  changed.items = {order.items[0], lineOf("o1-new", 5000)};
  // The extra line is put straight into the engine's state without a request. That is what makes
  // the bill differ from its saved form.
  setEngineState(engine(), current().copyWith({.order = changed}));
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
  EXPECT_EQ(labelText(QStringLiteral("confirm-dialog-title")), QStringLiteral("Unsaved changes"));
  // Cancel gives up the payment here: neither the payment dialog opens nor are the items saved.
  tap(QStringLiteral("confirm-dialog-cancel"));
  settle();
  EXPECT_EQ(find(QStringLiteral("payment-modal")), nullptr);
  EXPECT_TRUE(sent("PATCH", "/orders/o1/items").empty());

  // A takeaway draft is saved and confirmed without a question.
  order = billAt("o1", "");
  order.orderType = OrderType::takeaway;
  order.status = OrderStatus::draft;
  order.tableId.reset();
  CashierTerminal& takeaway = openForCashier();
  server.route("PATCH", api("/orders/o1/items")).handle([this](const PosRequest&) {
    return orderAnswer(order, 5);
  });
  core::Order added = order;
  added.items = {order.items[0], lineOf("o1-new", 5000)};
  setEngineState(engine(), current().copyWith({.order = added}));
  // Opening the order may send requests too; from here on only the save and the confirmation are
  // counted.
  server.clearRequests();
  takeaway._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  EXPECT_EQ(sent("PATCH", "/orders/o1/items").size(), 1u);
  // The dialog is open but no money has been taken, so "confirmed" is the only status sent so far.
  EXPECT_EQ(statusesSent(), Lines{"confirmed"});
}

TEST_F(TerminalPaymentTest, TheEngineClosesAPaymentWhoseScreenWentAway) {
  CashierTerminal& t = openForCashier();
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  // The screen is retired while its dialog is still open, so the taps below finish a payment that
  // has no terminal left to report to.
  retireScreen(&t);
  tap(QStringLiteral("payment-method-cash"));
  tap(QStringLiteral("payment-take"));
  // No paid panel will appear to wait for; the order leaving the engine's state is the sign that
  // the payment is closed.
  ASSERT_TRUE(test_support::waitUntil([&] { return !current().order; }));
  settle();
  EXPECT_EQ(statusesSent(), Lines{"completed"});
  EXPECT_EQ(find(QStringLiteral("paid-modal")), nullptr);
  EXPECT_EQ(barText(), QString());
  EXPECT_EQ(backs, 0);
}

}  // namespace
}  // namespace cashier
