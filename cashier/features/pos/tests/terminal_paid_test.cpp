// The terminal's payment once the money was taken: the completion, the
// receipt and the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_payment_fixture.h"
#include "test_support/fake_print_service.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using Lines = std::vector<std::string>;

// --- After the money was taken --------------------------------------------------

TEST_F(TerminalPaymentTest, APaidTableOrderIsCompletedPrintedFreedAndLeft) {
  CashierTerminal& t = openForCashier();
  t._showPaymentDialog();
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  // Lets pending work finish, so that the picture shows the dialog at rest.
  settle();
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_payment_screen").empty());
  tap(QStringLiteral("payment-method-cash"));
  tap(QStringLiteral("payment-take"));
  // Waits for the panel; the checks below rely on the completion, the receipt and the table having
  // been dealt with by then.
  ASSERT_TRUE(paidPanelShown());
  EXPECT_EQ(paidLine(), QStringLiteral("receipt sent to printer"));
  EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_paid_with_receipt").empty());

  EXPECT_EQ(sent("POST", "/payments").size(), 1u);
  EXPECT_EQ(statusesSent(), Lines{"completed"});
  // Fatal, because the first receipt is read on the next line.
  ASSERT_EQ(printer->receipts.size(), 1u);
  const ReceiptRequest& receipt = printer->receipts[0];
  EXPECT_EQ(receipt.order.id, "o1");
  EXPECT_TRUE(receipt.openCashDrawer);
  EXPECT_EQ(receipt.requestedBy, "w1");
  EXPECT_EQ(receipt.cashierName, std::optional<std::string>("Aziza"));
  // taxOn is false unless a test sets it, so the tax route answers "off" and the receipt carries
  // no fiscal data.
  EXPECT_TRUE(receipt.productFiscalLookup.empty()) << "the tax integration is off";
  EXPECT_EQ(plan->lines(), Lines{"t1 free clear clear"});
  // The shift is asked for once after the payment, and the one held by the container is then s1.
  EXPECT_EQ(sent("GET", "/sessions/active").size(), 1u);
  EXPECT_EQ(container->read(currentShiftProvider)->id, "s1");
  // The order is let go while the panel is still up; the terminal itself is left only when the
  // panel is closed.
  EXPECT_FALSE(current().order.has_value());

  EXPECT_EQ(backs, 0) << "the panel is still up";
  tap(QStringLiteral("paid-close"));
  ASSERT_TRUE(test_support::waitUntil([&] { return backs == 1; }));
}

// One way to end up without a receipt line. `receipts` is how many requests should reach the print
// service, which is not the same as a job sent: a service that answers with no job id still got 1.
struct ReceiptLineCase {
  const char* name;
  bool printService;
  std::optional<std::string> jobId;
  bool printReceipt;
  size_t receipts;
};

// In each case the payment itself succeeds and the panel opens, but without its receipt line. The
// last case would get "job-1" if asked, so its 0 requests come from the unticked box alone.
TEST_F(TerminalPaymentTest, ThePaidPanelNamesTheReceiptOnlyWhenAJobWasSent) {
  const std::vector<ReceiptLineCase> cases = {
      {"no print service", false, "job-1", true, 0},
      {"the service sent nothing", true, std::nullopt, true, 1},
      {"no receipt asked for", true, "job-1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaced before the terminal is opened, since openFor rebuilds the container and the
    // override hands out whatever `printer` holds.
    printer = c.printService ? std::make_shared<test_support::FakePrintService>() : nullptr;
    if (printer) printer->answer(c.jobId);
    CashierTerminal& t = openForCashier();
    payInCash(t, c.printReceipt);
    ASSERT_TRUE(paidPanelShown());
    EXPECT_EQ(find(QStringLiteral("paid-line-0")), nullptr);
    EXPECT_EQ(printer ? printer->receipts.size() : 0u, c.receipts);
    // Just one of the cases has both a service and a receipt asked for, so the picture is taken
    // once and not overwritten.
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
  // Opening the terminal runs acceptStatuses for the order, so the failing answer has to be in
  // place after that and before the payment.
  server.route("PATCH", api("/orders/o1/status")).answer(detailAnswer(500, "x"));
  payInCash(t);
  EXPECT_EQ(nextBarText(), QStringLiteral("HTTP 500"));
  // The checks below are mostly for things that must not happen; settling first gives a late
  // receipt or table change the time to show up.
  settle();
  EXPECT_NE(find(QStringLiteral("payment-modal")), nullptr) << "the payments are kept";
  EXPECT_EQ(find(QStringLiteral("paid-modal")), nullptr);
  EXPECT_TRUE(printer->receipts.empty());
  EXPECT_TRUE(plan->lines().empty());
  EXPECT_TRUE(sent("GET", "/sessions/active").empty());
  // The order stays current, so the cashier still has it, with the payments already taken, behind
  // the open dialog.
  EXPECT_TRUE(current().order.has_value());
}

}  // namespace
}  // namespace cashier
