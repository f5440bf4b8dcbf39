#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/payment/providers/tax_integration_providers.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_flows_fixture.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/fake_print_service.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using Lines = std::vector<std::string>;

core::Shift openShift() {
  core::Shift shift;
  shift.id = "s1";
  shift.deviceId = "srv";
  shift.userId = "w1";
  shift.status = core::ShiftStatus::open;
  shift.startTime = core::DateTime::utc(2025, 3, 5, 7, 0, 0);
  return shift;
}

core::OrderItem toWeigh(std::string id, std::string name) {
  core::OrderItem line = lineOf(std::move(id), 20000);
  line.productName = std::move(name);
  line.pendingWeigh = true;
  return line;
}

// The terminal of cashier "w1" over a payable order: the lock, the payments,
// the completion, the shift and the fiscal service answered by the double;
// a recording print service.
class TerminalPaymentTest : public TerminalFlowTest {
 protected:
  void SetUp() override {
    TerminalFlowTest::SetUp();
    routePayment();
  }

  std::vector<Override> moreOverrides() override {
    return {printServiceAs([this] { return printer; })};
  }

  void routePayment() {
    server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
    server.route("POST", api("/payments")).handle(paymentTakenAnswer);
    server.route("GET", api("/settings/tax-integration")).handle([this](const PosRequest&) {
      return PosAnswer::jsonText(200, taxOn ? R"({"taxIntegrationEnabled": true})"
                                            : R"({"taxIntegrationEnabled": false})");
    });
    server.route("GET", api("/sessions/active")).answer(shiftsAnswer({openShift()}));
    server.route("POST", api("/orders/o1/fire")).answer(orderAnswer(order, 10));
  }

  // `order` as the current order of a terminal opened for its table (if any)
  // by `user`, in a shift unless `inShift` is false.
  CashierTerminal& openFor(core::User user, bool inShift = true) {
    employees = {user};
    plan = std::make_shared<test_support::FakeFloorPlanRepository>();
    floorPlan = plan;
    rebuild();
    acceptStatuses(order);
    if (inShift) setCurrentShift(*container, openShift());
    std::vector<core::Order> bills = others;
    bills.insert(bills.begin(), order);
    openBills(bills);
    open(order, 4);
    CashierTerminal::Inputs inputs = inputsFor(user, order.orderType);
    inputs.tableId = order.tableId;
    return show(inputs);
  }
  CashierTerminal& openForCashier() {
    return openFor(employeeWith("w1", core::UserRole::cashier, "Aziza"));
  }

  // Pays the order in cash from the terminal's own entry, the receipt box as
  // `printReceipt`, and waits for the dialog to go.
  void payInCash(CashierTerminal& t, bool printReceipt = true) {
    t._showPaymentDialog();
    ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
    auto* box = find<QCheckBox>(QStringLiteral("payment-print-receipt"));
    if (box && box->isChecked() != printReceipt) box->click();
    tap(QStringLiteral("payment-method-cash"));
    tap(QStringLiteral("payment-take"));
  }
  bool paidPanelShown() { return waitFor(QStringLiteral("paid-modal")); }
  QString paidLine() { return labelText(QStringLiteral("paid-line-0")); }

  std::shared_ptr<test_support::FakePrintService> printer =
      std::make_shared<test_support::FakePrintService>();
  core::Order order = billAt("o1", "t1");
  /// Other open bills of the order's table.
  std::vector<core::Order> others;
  bool taxOn = false;
};

// --- Before the dialog ---------------------------------------------------------

struct CheckCase {
  const char* name;
  std::function<void()> arrange;
  core::User user;
  bool inShift;
  const char* notice;
  size_t lockRequests;
};

TEST_F(TerminalPaymentTest, EachCheckEndsTheFlowWithItsNoticeBeforeTheDialog) {
  const core::User cashier = employeeWith("w1", core::UserRole::cashier, "Aziza");
  const core::User waiter = employeeWith("w1", core::UserRole::waiter, "Aziza");
  const auto keep = [] {};
  const std::vector<CheckCase> cases = {
      {"a waiter without the right", keep, waiter, true, "You are not allowed to take payments", 0},
      {"no lines", [this] { order.items = {}; }, cashier, true, "", 0},
      {"lines still to be weighed",
       [this] {
         order.items = {toWeigh("a", "Somsa"), lineOf("b", 1000), toWeigh("c", "Somsa"),
                        toWeigh("d", "Kabob")};
       },
       cashier, true, "Avval tortilishi kerak: Somsa, Kabob", 0},
      {"a delivery below its minimum",
       [this] {
         setSettings(R"({"minOrderItems": 3})");
         order.orderType = OrderType::delivery;
         order.tableId.reset();
       },
       cashier, true, "Minimum order: 3 pcs", 0},
      {"no shift", keep, cashier, false, "Open a shift first", 0},
      {"a lock held elsewhere",
       [this] { server.route("POST", api("/orders/o1/lock")).answer(lockedAnswer()); }, cashier,
       true, "Bobur is editing this order. Please wait.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order = billAt("o1", "t1");
    setSettings("{}");
    server.clearRoutes();
    routeDefaults();
    routePayment();
    c.arrange();
    CashierTerminal& t = openFor(c.user, c.inShift);
    server.clearRequests();
    t._showPaymentDialog();
    settle();
    EXPECT_EQ(nextBarText().toStdString(), c.notice);
    EXPECT_EQ(sent("POST", "/orders/o1/lock").size(), c.lockRequests);
    EXPECT_EQ(find(QStringLiteral("payment-modal")), nullptr);
    dropBars();
  }
}

TEST_F(TerminalPaymentTest, ALockHeldElsewhereIsTakenOverWhenOrdersMayBeForceClosed) {
  CashierTerminal& t = openForCashier();
  setForceCloseOrders(*container, true);
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  const auto locks = sent("POST", "/orders/o1/lock");
  ASSERT_EQ(locks.size(), 1u);
  EXPECT_EQ(flagIn(locks[0], "force", false), true);
}

// --- After the money was taken --------------------------------------------------

TEST_F(TerminalPaymentTest, APaidTableOrderIsCompletedPrintedFreedAndLeft) {
  CashierTerminal& t = openForCashier();
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  settle();
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_payment_screen").empty());
  tap(QStringLiteral("payment-method-cash"));
  tap(QStringLiteral("payment-take"));
  ASSERT_TRUE(paidPanelShown());
  EXPECT_EQ(paidLine(), QStringLiteral("receipt sent to printer"));
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_paid_with_receipt").empty());

  EXPECT_EQ(sent("POST", "/payments").size(), 1u);
  EXPECT_EQ(statusesSent(), Lines{"completed"});
  ASSERT_EQ(printer->receipts.size(), 1u);
  const ReceiptRequest& receipt = printer->receipts[0];
  EXPECT_EQ(receipt.order.id, "o1");
  EXPECT_TRUE(receipt.openCashDrawer);
  EXPECT_EQ(receipt.requestedBy, "w1");
  EXPECT_EQ(receipt.cashierName, std::optional<std::string>("Aziza"));
  EXPECT_TRUE(receipt.productFiscalLookup.empty()) << "the tax integration is off";
  EXPECT_EQ(plan->lines(), Lines{"t1 free clear clear"});
  EXPECT_EQ(sent("GET", "/sessions/active").size(), 1u);
  EXPECT_EQ(container->read(currentShiftProvider)->id, "s1");
  EXPECT_FALSE(current().order.has_value());

  EXPECT_EQ(backs, 0) << "the panel is still up";
  tap(QStringLiteral("paid-close"));
  ASSERT_TRUE(test_support::waitUntil([&] { return backs == 1; }));
}

struct ReceiptLineCase {
  const char* name;
  bool printService;
  std::optional<std::string> jobId;
  bool printReceipt;
  size_t receipts;
};

TEST_F(TerminalPaymentTest, ThePaidPanelNamesTheReceiptOnlyWhenAJobWasSent) {
  const std::vector<ReceiptLineCase> cases = {
      {"no print service", false, "job-1", true, 0},
      {"the service sent nothing", true, std::nullopt, true, 1},
      {"no receipt asked for", true, "job-1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    printer = c.printService ? std::make_shared<test_support::FakePrintService>() : nullptr;
    if (printer) printer->answer(c.jobId);
    CashierTerminal& t = openForCashier();
    payInCash(t, c.printReceipt);
    ASSERT_TRUE(paidPanelShown());
    EXPECT_EQ(find(QStringLiteral("paid-line-0")), nullptr);
    EXPECT_EQ(printer ? printer->receipts.size() : 0u, c.receipts);
    if (c.printService && c.printReceipt) {
      EXPECT_FALSE(
          test_support::saveScreenshot(*navigator, "terminal_paid_without_receipt").empty());
    }
    tap(QStringLiteral("paid-close"));
  }
}

TEST_F(TerminalPaymentTest, AFailedCompletionLeavesTheOrderWithTheDialogAndSaysWhy) {
  server.route("PATCH", api("/orders/o1/status")).answer(detailAnswer(500, "x"));
  CashierTerminal& t = openForCashier();
  server.route("PATCH", api("/orders/o1/status")).answer(detailAnswer(500, "x"));
  payInCash(t);
  EXPECT_EQ(nextBarText(), QStringLiteral("HTTP 500"));
  settle();
  EXPECT_NE(find(QStringLiteral("payment-modal")), nullptr) << "the payments are kept";
  EXPECT_EQ(find(QStringLiteral("paid-modal")), nullptr);
  EXPECT_TRUE(printer->receipts.empty());
  EXPECT_TRUE(plan->lines().empty());
  EXPECT_TRUE(sent("GET", "/sessions/active").empty());
  EXPECT_TRUE(current().order.has_value());
}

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
    printer = std::make_shared<test_support::FakePrintService>();
    order = billAt("o1", "t1");
    others.clear();
    backs = 0;
    server.clearRoutes();
    routeDefaults();
    routePayment();
    c.arrange();
    CashierTerminal& t = openForCashier();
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
    EXPECT_EQ(current().order ? current().order->id : std::string(), c.currentAfter);
    tap(QStringLiteral("paid-close"));
    settle();
    EXPECT_EQ(backs, 0) << "the terminal stays for the next order or the other bill";
    dropBars();
  }
}

TEST_F(TerminalPaymentTest, AGrownServerTotalAsksForTheRestWithoutANotice) {
  core::Order grown = order;
  grown.total = 60000;
  grown.items = {lineOf("o1-l1", 45000), lineOf("o1-l2", 15000)};
  CashierTerminal& t = openForCashier();
  server.route("PATCH", api("/orders/o1/status")).answer(staleAnswer(7));
  server.route("GET", api("/orders/o1")).answer(orderAnswer(grown, 7));
  payInCash(t);
  // The frame tells of the reloaded order; the payment adds no failure.
  EXPECT_TRUE(test_support::waitUntil([&] {
    return !barText().isEmpty() &&
           labelText(QStringLiteral("payment-remaining")).contains(QStringLiteral("15"));
  }));
  EXPECT_EQ(barText(),
            QStringLiteral("Another cashier modified this order. Reloaded latest version."));
  EXPECT_NE(find(QStringLiteral("payment-modal")), nullptr);
  EXPECT_TRUE(labelText(QStringLiteral("payment-remaining")).contains(QStringLiteral("15")))
      << labelText(QStringLiteral("payment-remaining")).toStdString();
  EXPECT_EQ(find(QStringLiteral("paid-modal")), nullptr);
  EXPECT_TRUE(printer->receipts.empty());
  EXPECT_TRUE(plan->lines().empty());
}

TEST_F(TerminalPaymentTest, TheSaveBeforeTheDialogFollowsTheOrderType) {
  // A dine-in bill saved once and changed since asks first.
  CashierTerminal& t = openForCashier();
  core::Order changed = order;
  changed.items = {order.items[0], lineOf("o1-new", 5000)};
  setEngineState(engine(), current().copyWith({.order = changed}));
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
  EXPECT_EQ(labelText(QStringLiteral("confirm-dialog-title")), QStringLiteral("Unsaved changes"));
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
  server.clearRequests();
  takeaway._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  EXPECT_EQ(sent("PATCH", "/orders/o1/items").size(), 1u);
  EXPECT_EQ(statusesSent(), Lines{"confirmed"});
}

TEST_F(TerminalPaymentTest, TheEngineClosesAPaymentWhoseScreenWentAway) {
  CashierTerminal& t = openForCashier();
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  retireScreen(&t);
  tap(QStringLiteral("payment-method-cash"));
  tap(QStringLiteral("payment-take"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !current().order; }));
  settle();
  EXPECT_EQ(statusesSent(), Lines{"completed"});
  EXPECT_EQ(find(QStringLiteral("paid-modal")), nullptr);
  EXPECT_EQ(barText(), QString());
  EXPECT_EQ(backs, 0);
}

// --- The receipt's fiscal lookup -------------------------------------------------

core::Product productWith(std::string id, core::ProductType type, std::optional<int64_t> vat,
                          bool exempt) {
  core::Product p;
  p.id = std::move(id);
  p.deviceId = "srv";
  p.name = "Osh";
  p.price = 45000;
  p.categoryId = "c1";
  p.productType = type;
  p.mxik = "10202001001000000";
  p.packageCode = "1500";
  p.barcode = "478000001";
  p.vatPercent = vat;
  p.isVatExempt = exempt;
  return p;
}

TEST_F(TerminalPaymentTest, TheFiscalLookupKeysEachProductOnceWithItsMeasureAndVat) {
  setSettings(R"({"vatPercent": 12})");
  CashierTerminal& t = openForCashier();
  storeProducts(*db, {productWith("p-a", core::ProductType::simple, std::nullopt, false),
                      productWith("p-b", core::ProductType::weighted, 15, false),
                      productWith("p-c", core::ProductType::simple, 15, true)});
  const auto lineFor = [](std::string id, std::string product,
                          std::optional<std::string> variant = std::nullopt) {
    core::OrderItem line = lineOf(std::move(id), 1000);
    line.productId = std::move(product);
    line.variantId = std::move(variant);
    return line;
  };
  core::Order paid = order;
  paid.items = {lineFor("a", "p-a"), lineFor("a2", "p-a"), lineFor("a3", "p-a", "v1"),
                lineFor("b", "p-b"), lineFor("c", "p-c"),  lineFor("gone", "p-gone")};

  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "tax integration on" : "off");
    taxOn = on;
    invalidateTaxIntegration(*container);
    auto building = test_support::startTask(t._buildProductFiscalLookup(paid));
    ASSERT_TRUE(finished(building));
    const ProductFiscalLookup& lookup = *building->value;
    if (!on) {
      EXPECT_TRUE(lookup.empty());
      continue;
    }
    std::vector<std::string> rows;
    for (const auto& [key, e] : lookup) {
      rows.push_back(key + " " + e.mxik.value_or("-") + " " + e.barcode.value_or("-") + " " +
                     e.packageCode.value_or("-") + " " + e.measure + " " +
                     std::to_string(e.vatPercent));
    }
    EXPECT_EQ(rows, (Lines{"p-a 10202001001000000 478000001 1500 dona 12",
                           "p-a#v1 10202001001000000 478000001 1500 dona 12",
                           "p-b 10202001001000000 478000001 1500 kg 15",
                           "p-c 10202001001000000 478000001 1500 dona 0"}));
  }
}

}  // namespace
}  // namespace cashier
