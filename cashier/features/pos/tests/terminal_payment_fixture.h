#pragma once

// The terminal of cashier "w1" over a payable order: the lock, the payments,
// the completion, the shift and the fiscal service answered by the double;
// a recording print service.

#include <memory>
#include <vector>

#include "cashier/features/pos/tests/terminal_flows_fixture.h"

namespace test_support {
class FakePrintService;
}

namespace cashier {

class TerminalPaymentTest : public TerminalFlowTest {
 protected:
  // Out of line, so that a suite which never looks at the printer need not
  // parse the print service, nor each test's class make it again.
  TerminalPaymentTest();
  ~TerminalPaymentTest() override;

  void SetUp() override;

  std::vector<Override> moreOverrides() override;

  void routePayment();

  // `order` as the current order of a terminal opened for its table (if any)
  // by `user`, in a shift unless `inShift` is false.
  CashierTerminal& openFor(core::User user, bool inShift = true);
  CashierTerminal& openForCashier();

  // Pays the order in cash from the terminal's own entry, the receipt box as
  // `printReceipt`, and waits for the dialog to go.
  void payInCash(CashierTerminal& t, bool printReceipt = true);
  bool paidPanelShown();
  QString paidLine();

  std::shared_ptr<test_support::FakePrintService> printer;
  core::Order order = billAt("o1", "t1");
  /// Other open bills of the order's table.
  std::vector<core::Order> others;
  bool taxOn = false;
};

}  // namespace cashier
