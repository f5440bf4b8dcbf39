// The terminal's payment before its dialog opens, and the fiscal lookup of
// the paid order's receipt.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_payment_fixture.h"
#include "cashier/features/print/domain/print_requests.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

using core::OrderType;
using Lines = std::vector<std::string>;

// The name is separate from the id, so that several lines of one product can wait for their
// weight.
core::OrderItem toWeigh(std::string id, std::string name) {
  core::OrderItem line = lineOf(std::move(id), 20000);
  line.productName = std::move(name);
  line.pendingWeigh = true;
  return line;
}

// --- Before the dialog ---------------------------------------------------------

struct CheckCase {
  const char* name;
  std::function<void()> arrange;
  core::User user;
  bool inShift;
  const char* notice;
  size_t lockRequests;
};

// Each case fails one check. The lock is the last of them: it is the only case that sends a lock
// request, and the others must stop before asking the server for one.
TEST_F(TerminalPaymentTest, EachCheckEndsTheFlowWithItsNoticeBeforeTheDialog) {
  const core::User cashier = employeeWith("w1", core::UserRole::cashier, "Aziza");
  // Same id and name as the cashier, so the role alone makes the difference.
  const core::User waiter = employeeWith("w1", core::UserRole::waiter, "Aziza");
  const auto keep = [] {};
  const std::vector<CheckCase> cases = {
      {"a waiter without the right", keep, waiter, true, "You are not allowed to take payments", 0},
      {"no lines", [this] { order.items = {}; }, cashier, true, "", 0},
      {"lines still to be weighed",
       [this] {
         // Two lines of Somsa and one of Kabob wait for their weight. The notice names each
         // product once, in the order of the lines, and leaves out line b, which is ready.
         order.items = {toWeigh("a", "Somsa"), lineOf("b", 1000), toWeigh("c", "Somsa"),
                        toWeigh("d", "Kabob")};
       },
       cashier, true, "Avval tortilishi kerak: Somsa, Kabob", 0},
      {"a delivery below its minimum",
       [this] {
         // The minimum is set above what the bill holds, so the payment stops at "Minimum order: 3
         // pcs". As a delivery the order also gives up its table.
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
    // Order, settings and routes all go back to their defaults before the case changes them, so
    // nothing is carried over from the case before. `arrange` runs last, which lets its refused
    // lock replace the granted one set by routePayment.
    order = billAt("o1", "t1");
    setSettings("{}");
    server.clearRoutes();
    routeDefaults();
    routePayment();
    c.arrange();
    CashierTerminal& t = openFor(c.user, c.inShift);
    // Drops the requests made while opening, so the count below covers the payment alone.
    server.clearRequests();
    t._showPaymentDialog();
    // Gives the flow time to end, since an absent dialog proves nothing while work is still
    // pending. An empty notice in the table, as for a bill with no lines, means that no bar is
    // shown.
    settle();
    EXPECT_EQ(nextBarText().toStdString(), c.notice);
    EXPECT_EQ(sent("POST", "/orders/o1/lock").size(), c.lockRequests);
    EXPECT_EQ(find(QStringLiteral("payment-modal")), nullptr);
    dropBars();
  }
}

TEST_F(TerminalPaymentTest, ALockHeldElsewhereIsTakenOverWhenOrdersMayBeForceClosed) {
  CashierTerminal& t = openForCashier();
  // Set after the terminal is open and before the payment, so the permission counts as it stands
  // when the lock is asked for.
  setForceCloseOrders(*container, true);
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  const auto locks = sent("POST", "/orders/o1/lock");
  ASSERT_EQ(locks.size(), 1u);
  // The last argument is the value for a missing flag. With false there, a request that leaves out
  // "force" fails the check.
  EXPECT_EQ(flagIn(locks[0], "force", false), true);
}

// --- The receipt's fiscal lookup -------------------------------------------------

core::Product productWith(std::string id, core::ProductType type, std::optional<int64_t> vat,
                          bool exempt) {
  // The codes, name and price are the same for every product made here, so the rows expected below
  // differ only by key, measure and VAT.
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
  // Three sources of VAT: p-a has no rate of its own, p-b has 15, and p-c has 15 but is exempt.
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
  // a and a2 share one key, a3 is the same product in variant v1, and p-gone is not among the
  // stored products.
  paid.items = {lineFor("a", "p-a"), lineFor("a2", "p-a"), lineFor("a3", "p-a", "v1"),
                lineFor("b", "p-b"), lineFor("c", "p-c"),  lineFor("gone", "p-gone")};

  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "tax integration on" : "off");
    taxOn = on;
    // Drops the setting already read, so that the second round asks the server again and sees the
    // integration switched on.
    invalidateTaxIntegration(*container);
    auto building = test_support::startTask(t.parts().payments._buildProductFiscalLookup(paid));
    ASSERT_TRUE(finished(building));
    // A reference into the finished task, valid as long as `building` lives, which is to the end
    // of this round.
    const ProductFiscalLookup& lookup = *building->value;
    if (!on) {
      EXPECT_TRUE(lookup.empty());
      continue;
    }
    std::vector<std::string> rows;
    // Flattens each entry to one text, with "-" for a value that is absent, so a failure prints
    // the whole row.
    for (const auto& [key, e] : lookup) {
      rows.push_back(key + " " + e.mxik.value_or("-") + " " + e.barcode.value_or("-") + " " +
                     e.packageCode.value_or("-") + " " + e.measure + " " +
                     (e.vatPercent ? std::to_string(*e.vatPercent) : "-"));
    }
    // Six lines give four rows: a2 falls together with a, and p-gone gets none. p-a takes the 12
    // of the settings, p-b keeps its 15 and, being weighted, is measured in kg, and the exempt p-c
    // gets 0 in spite of its 15. The variant has its own key, "p-a#v1", with the data of its
    // product.
    EXPECT_EQ(rows, (Lines{"p-a 10202001001000000 478000001 1500 dona 12",
                           "p-a#v1 10202001001000000 478000001 1500 dona 12",
                           "p-b 10202001001000000 478000001 1500 kg 15",
                           "p-c 10202001001000000 478000001 1500 dona 0"}));
  }
}

}  // namespace
}  // namespace cashier
