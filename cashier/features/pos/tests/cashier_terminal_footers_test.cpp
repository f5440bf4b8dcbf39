// The terminal's footers on the desktop and the phone, by phase and by signature.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/cashier_terminal_parts.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::UserRole;
using terminal_parts::orderOf;

// --- Footers ----------------------------------------------------------------------

struct FooterCase {
  const char* name;
  // The point-of-sale settings as JSON; "{}" leaves each setting at its default, which these cases
  // treat as restaurant service.
  const char* settings;
  bool forceClose;
  core::User viewer;
  // The waiter the order belongs to. Where this id differs from the viewer's, the case expects the
  // footer of a read-only order.
  const char* waiterId;
  OrderType type;
  OrderStatus status;
  // Expected state of the left button as buttonState writes it: the label, with "(off)" when it is
  // disabled, or "-" when there is no such button.
  const char* left;
  const char* main;
};

class TerminalDesktopFooter : public TerminalTest,
                              public ::testing::WithParamInterface<FooterCase> {};

TEST_P(TerminalDesktopFooter, OffersTheButtonsOfItsPhase) {
  const FooterCase& c = GetParam();
  setSettings(c.settings);
  employees = {employeeWith("w2", UserRole::waiter, "Bobur")};
  rebuild();
  // Set after the rebuild, through the container in place by then, and before the terminal is
  // shown, so the first footer already reflects it.
  container->read(forceCloseOrdersProvider.notifier()).setState(c.forceClose);
  core::Order order = orderOf({lineOf("a", 1000)}, c.type, c.status);
  // Overrides the waiter that orderOf gave the order; together with the viewer this decides
  // between an editable and a read-only footer.
  order.waiterId = c.waiterId;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(c.viewer, c.type));
  EXPECT_EQ(buttonState(t.receiptColumn()->leftButton()), c.left);
  EXPECT_EQ(buttonState(t.receiptColumn()->mainButton()), c.main);
}

// Shares the id "w2" with the employee the tests register, so for an order of "w2" this viewer is
// its own waiter.
const core::User kOwner = employeeWith("w2", UserRole::waiter, "Bobur");
// Sees orders of waiter "c1" as their own waiter and orders of "w2" as somebody else's, which
// gives both the editable and the read-only cases.
const core::User kCashier = employeeWith("c1", UserRole::cashier, "Dilnoza");
const char* const kFastfood = R"({"serviceMode": "fastfood"})";

// The same confirmed dine-in order ends in "Bill" under the default settings and in "Pay" under
// fastfood, where a waiter without the right to take payment gets the button disabled. For a
// read-only order force-close moves "Bill" to the left and makes "Pay" the main button. "Saved
// (off)" appears because the opened order has no unsaved change.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalDesktopFooter,
    ::testing::Values(FooterCase{"FrozenReopensAndPays", "{}", false, kCashier, "c1",
                                 OrderType::dineIn, OrderStatus::paymentWaiting, "Reopen", "Pay"},
                      FooterCase{"RestaurantDineInSavesAndBills", "{}", false, kOwner, "w2",
                                 OrderType::dineIn, OrderStatus::confirmed, "Saved (off)", "Bill"},
                      FooterCase{"FastfoodDineInSavesAndPays", kFastfood, false, kCashier, "c1",
                                 OrderType::dineIn, OrderStatus::confirmed, "Saved (off)", "Pay"},
                      FooterCase{"AWaiterWhoMayNotTakePaymentCannotPay", kFastfood, false, kOwner,
                                 "w2", OrderType::dineIn, OrderStatus::confirmed, "Saved (off)",
                                 "Pay (off)"},
                      FooterCase{"TakeawayOnlyPays", "{}", false, kCashier, "c1",
                                 OrderType::takeaway, OrderStatus::confirmed, "-", "Pay"},
                      FooterCase{"DeliverySavesToo", "{}", false, kCashier, "c1",
                                 OrderType::delivery, OrderStatus::confirmed, "Saved (off)", "Pay"},
                      FooterCase{"ReadOnlyNotPayableBills", "{}", false, kCashier, "w2",
                                 OrderType::dineIn, OrderStatus::confirmed, "-", "Bill"},
                      FooterCase{"ReadOnlyFrozenNotPayableBills", "{}", false, kCashier, "w2",
                                 OrderType::dineIn, OrderStatus::paymentWaiting, "-", "Bill"},
                      FooterCase{"ReadOnlyWithForceCloseBillsAndPays", "{}", true, kCashier, "w2",
                                 OrderType::dineIn, OrderStatus::confirmed, "Bill", "Pay"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalTest, TheMobileFooterFollowsTheCleanSignature) {
  // A draft with lines counts as unsaved; a confirmed order reads saved.
  open(orderOf({lineOf("a", 1000)}, OrderType::dineIn, OrderStatus::draft), 1);
  // A width of 800 is below the 1024 from which the desktop layout is used.
  CashierTerminal& t = show(inputsFor(employeeWith("w1", UserRole::waiter, "Aziza")), 800);
  ASSERT_TRUE(t.parts().layout.showsMobileLayout());
  // Taken once and used to the end of the test, so the mobile screen has to survive both the
  // change of order and the added line.
  OrderScreenMobile* screen = t.parts().layout.mobileScreen();
  EXPECT_EQ(buttonState(screen->primaryButton()), "Save");
  EXPECT_EQ(buttonState(screen->secondaryButton()), "Bill") << "a waiter may still bill";

  // The draft is cleared and the clearing awaited before the second order opens, so none of its
  // lines carry over.
  finish(engine().clear());
  open(orderOf({lineOf("a", 1000)}), 2);
  settle();
  EXPECT_EQ(buttonState(screen->primaryButton()), "Saved (off)");
  core::Product product;
  product.id = "p-b";
  product.name = "Choy";
  product.price = 3000;
  // A new line changes the signature, which brings "Save" back.
  ASSERT_TRUE(finish(engine().addItem(std::nullopt, product)));
  settle();
  EXPECT_EQ(buttonState(screen->primaryButton()), "Save");
  // 1000 for the opened line and 3000 for the added one make 4000; the thousands are parted by a
  // no-break space, which a plain space would not match.
  EXPECT_EQ(screen->inputs().totalText, QString::fromUtf8("4\u00A0000 UZS"));

  // The flag is put straight into the state, so no request has to hang for the label to be seen.
  // The cart is still unsaved here, which shows that a save in flight takes precedence over
  // "Save".
  engine().setState(current().copyWith({.inFlight = true}));
  settle();
  EXPECT_EQ(buttonState(screen->primaryButton()), "Saving... (off)");
}

TEST_F(TerminalTest, TheMobileFooterOfAReadOnlyOrder) {
  struct Case {
    const char* name;
    bool forceClose;
    const char* settings;
    const char* primary;
    const char* secondary;
  };
  // Registers the waiter of the orders below, who is not the viewer.
  employees = {employeeWith("w2", UserRole::waiter, "Bobur")};
  // The draft has a line, which on an editable order would read "Save"; here the button stays
  // disabled in every case because the order is another waiter's. Only the second button varies:
  // bill in a restaurant, pay with force-close, and a disabled pay under fastfood without it.
  for (const Case& c :
       {Case{"restaurant", false, "{}", "Save (off)", "Bill"},
        Case{"force-close goes to pay", true, "{}", "Save (off)", "Pay"},
        Case{"fastfood without force-close", false, kFastfood, "Save (off)", "Pay (off)"}}) {
    SCOPED_TRACE(c.name);
    setSettings(c.settings);
    // Every round rebuilds after changing the settings, then sets the flag, opens the order and
    // shows a new terminal, so no case leans on the one before.
    rebuild();
    container->read(forceCloseOrdersProvider.notifier()).setState(c.forceClose);
    core::Order order = orderOf({lineOf("a", 1000)}, OrderType::dineIn, OrderStatus::draft);
    order.waiterId = "w2";
    open(order, 1);
    CashierTerminal& t = show(inputsFor(kCashier), 800);
    EXPECT_EQ(buttonState(t.parts().layout.mobileScreen()->primaryButton()), c.primary);
    EXPECT_EQ(buttonState(t.parts().layout.mobileScreen()->secondaryButton()), c.secondary);
  }
}

}  // namespace
}  // namespace cashier
