/*
 * Prepares a payable order and the server's answers around it, then opens a terminal on it and
 * pays. SetUp lays the routes over those of the base fixture; openFor then rebuilds the container
 * from the fields a test has set, so changes to the order, the other bills or the printer belong
 * before it. The payment helpers work on the terminal that openFor returns and find the dialogs by
 * object name.
 */
#include "cashier/features/pos/tests/terminal_payment_fixture.h"

#include <QCheckBox>

#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "test_support/fake_print_service.h"

namespace cashier {

TerminalPaymentTest::TerminalPaymentTest()
    : printer(std::make_shared<test_support::FakePrintService>()) {}
TerminalPaymentTest::~TerminalPaymentTest() = default;

void TerminalPaymentTest::SetUp() {
  TerminalFlowTest::SetUp();
  routePayment();
}

std::vector<Override> TerminalPaymentTest::moreOverrides() {
  // The lambda reads `printer` when it is called, so a test may swap the service, or set it to
  // null, before the terminal is opened.
  return {printServiceAs([this] { return printer; })};
}

void TerminalPaymentTest::routePayment() {
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("POST", api("/payments")).handle(paymentTakenAnswer);
  // A handler and not a fixed answer: taxOn is read at each request, so a test can switch it
  // midway.
  server.route("GET", api("/settings/tax-integration")).handle([this](const PosRequest&) {
    return PosAnswer::jsonText(
        200, taxOn ? R"({"taxIntegrationEnabled": true})" : R"({"taxIntegrationEnabled": false})");
  });
  server.route("GET", api("/sessions/active")).answer(shiftsAnswer({openShift()}));
  server.route("POST", api("/orders/o1/fire")).answer(orderAnswer(order, 10));
}

CashierTerminal& TerminalPaymentTest::openFor(core::User user, bool inShift) {
  employees = {user};
  plan = std::make_shared<test_support::FakeFloorPlanRepository>();
  floorPlan = plan;
  rebuild();
  acceptStatuses(order);
  // Comes after rebuild(), as the shift is set on the container that the terminal will use.
  if (inShift) setCurrentShift(*container, openShift());
  std::vector<core::Order> bills = others;
  bills.insert(bills.begin(), order);
  openBills(bills);
  open(order, 4);
  CashierTerminal::Inputs inputs = inputsFor(user, order.orderType);
  inputs.tableId = order.tableId;
  return show(inputs);
}

CashierTerminal& TerminalPaymentTest::openForCashier() {
  return openFor(employeeWith("w1", core::UserRole::cashier, "Aziza"));
}

void TerminalPaymentTest::payInCash(CashierTerminal& t, bool printReceipt) {
  t._showPaymentDialog();
  // A fatal failure leaves only this helper, not the calling test, so callers check the outcome
  // for themselves.
  ASSERT_TRUE(waitFor(QStringLiteral("payment-modal")));
  auto* box = find<QCheckBox>(QStringLiteral("payment-print-receipt"));
  // The box may be missing from the dialog. It is clicked only when its state differs from the one
  // wanted, as a click toggles it.
  if (box && box->isChecked() != printReceipt) box->click();
  tap(QStringLiteral("payment-method-cash"));
  tap(QStringLiteral("payment-take"));
}

bool TerminalPaymentTest::paidPanelShown() {
  return waitFor(QStringLiteral("paid-modal"));
}

QString TerminalPaymentTest::paidLine() {
  return labelText(QStringLiteral("paid-line-0"));
}

}  // namespace cashier
