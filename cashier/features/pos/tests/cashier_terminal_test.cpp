#include <gtest/gtest.h>

#include <qtestmouse.h>
#include <QApplication>
#include <QListView>
#include <cmath>
#include <limits>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "core/constants/app_constants.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::UserRole;

const QString kNbsp = QString(QChar(0x00A0));

core::Order orderOf(std::vector<core::OrderItem> lines, OrderType type = OrderType::dineIn,
                    OrderStatus status = OrderStatus::confirmed) {
  core::Order order = sampleOrder("o1", status);
  order.orderType = type;
  order.items = core::List<core::OrderItem>(std::move(lines));
  return order;
}

// --- Money ------------------------------------------------------------------

struct FiguresCase {
  const char* name;
  const char* settings;
  std::optional<core::Order> order;
  double subtotal;
  double serviceCharge;
  double takeawayServiceCharge;
  double servicePercent;
  double total;
  double deliveryFee;
  std::optional<QString> warning;
};

class TerminalFigures : public TerminalTest, public ::testing::WithParamInterface<FiguresCase> {};

TEST_P(TerminalFigures, FollowTheLinesAsTheyStand) {
  const FiguresCase& c = GetParam();
  setSettings(c.settings);
  rebuild();
  if (c.order) open(*c.order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  const CurrentOrderState state = current();
  EXPECT_DOUBLE_EQ(t._subtotalOf(state), c.subtotal);
  EXPECT_DOUBLE_EQ(t._serviceChargeOf(state), c.serviceCharge);
  EXPECT_DOUBLE_EQ(t._takeawayServiceChargeOf(state), c.takeawayServiceCharge);
  EXPECT_DOUBLE_EQ(t._servicePercentOf(state), c.servicePercent);
  EXPECT_DOUBLE_EQ(t._totalOf(state), c.total);
  EXPECT_DOUBLE_EQ(t._deliveryFeeOf(state), c.deliveryFee);
  EXPECT_EQ(t._deliveryMinWarningOf(state), c.warning);
  EXPECT_DOUBLE_EQ(t._dineInSubtotalOf(state) + t._takeawaySubtotalOf(state), c.subtotal);
}

const char* const kService =
    R"({"serviceChargeEnabled": true, "serviceChargeRate": 10, "takeawayServiceChargeRate": 5})";

core::Order discounted(core::Order order, double discount) {
  order.discount = discount;
  return order;
}

core::OrderItem weighed(core::OrderItem item, double kg) {
  item.weight = kg;
  return item;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalFigures,
    ::testing::Values(
        FiguresCase{"NoOrderIsAllZero", kService, std::nullopt, 0, 0, 0, 10, 0, 0, std::nullopt},
        FiguresCase{"DineInChargesBothParts", kService,
                    orderOf({lineOf("a", 100000), lineOf("b", 20000, 1, std::nullopt, true)}),
                    120000, 11000, 1000, 10, 131000, 0, std::nullopt},
        FiguresCase{"TakeawayHasNoServiceCharge", kService,
                    orderOf({lineOf("a", 100000), lineOf("b", 20000, 1, std::nullopt, true)},
                            OrderType::takeaway),
                    120000, 0, 0, 0, 120000, 0, std::nullopt},
        FiguresCase{"AllTakeawayDineInKeepsTheTakeawayCharge", kService,
                    orderOf({lineOf("b", 20000, 2, std::nullopt, true)}), 40000, 2000, 2000, 10,
                    42000, 0, std::nullopt},
        FiguresCase{"DiscountAboveEverythingGivesZero", kService,
                    discounted(orderOf({lineOf("a", 10000)}), 50000), 10000, 1000, 0, 10, 0, 0,
                    std::nullopt},
        FiguresCase{"DeliveryBelowTheMinimumAmount",
                    R"({"deliveryFee": 5000, "minOrderAmount": 50000})",
                    orderOf({lineOf("a", 30000)}, OrderType::delivery), 30000, 0, 0, 0, 30000, 5000,
                    QStringLiteral("Minimum order: 50") + kNbsp + QStringLiteral("000 UZS")},
        FiguresCase{"DeliveryShortOfPieces", R"({"minOrderItems": 3})",
                    orderOf({lineOf("a", 30000, 2)}, OrderType::delivery), 60000, 0, 0, 0, 60000, 0,
                    QStringLiteral("Minimum order: 3 pcs")},
        FiguresCase{"DeliveryShortOfWeight",
                    R"({"minOrderItems": 2.5, "deliveryQuantityUnit": "WEIGHT"})",
                    orderOf({weighed(lineOf("a", 30000), 1.0)}, OrderType::delivery), 30000, 0, 0,
                    0, 30000, 0, QStringLiteral("Minimum order: 2.5 kg")},
        FiguresCase{"DeliveryWithoutLinesHasNoFeeNorWarning",
                    R"({"deliveryFee": 5000, "minOrderAmount": 50000})",
                    orderOf({}, OrderType::delivery), 0, 0, 0, 0, 0, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalTest, CurrencyTextsDropTheGroupBlanksAndFollowTheBranch) {
  struct Case {
    double amount;
    bool shown;
    const char* text;
  };
  for (const Case& c : {Case{2500.5, true, "2500.50 so'm"}, Case{1000, true, "1000 so'm"},
                        Case{1234567, false, "1234567"}, Case{0, true, "0 so'm"}}) {
    SCOPED_TRACE(c.text);
    core::AppConstants::setShowCurrency(c.shown);
    EXPECT_EQ(CashierTerminal::_formatCurrency(c.amount), QString::fromUtf8(c.text));
  }
}

TEST_F(TerminalTest, ATableWithoutRoomIdFindsItsRoomBySectionAndChargesItsFee) {
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 7;
  table.section = "r1";
  core::Room room;
  room.id = "r1";
  room.name = "Terrace";
  room.serviceFeePercent = 5;
  tables = std::vector{table};
  rooms = std::vector{room};
  rebuild();
  core::Order order = orderOf({lineOf("a", 100000)});
  order.tableId = "t1";
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  ASSERT_TRUE(t._currentRoom());
  EXPECT_EQ(t._currentRoom()->id, "r1");
  EXPECT_DOUBLE_EQ(t._servicePercentOf(current()), 5);
  EXPECT_DOUBLE_EQ(t._serviceChargeOf(current()), 5000);
  EXPECT_EQ(t._placeBreadcrumb(), QStringLiteral("Terrace → Table 7"));
}

// --- Layout -------------------------------------------------------------------

TEST_F(TerminalTest, ColumnWidthFollowsTheWindowOnlyAtTheDefaultCartWidth) {
  struct Case {
    double cartWidth;
    double scale;
    int window;
    double width;
  };
  QWidget window;
  for (const Case& c :
       {Case{400, 1, 1500, 600}, Case{400, 1, 1024, 420}, Case{400, 1, 2000, 760},
        Case{400, 1.5, 1023, 600}, Case{380, 1.25, 1500, 475}, Case{380, 1.25, 800, 475}}) {
    SCOPED_TRACE(testing::Message() << c.cartWidth << " x " << c.scale << " at " << c.window);
    window.resize(c.window, 700);
    PosSettings record;
    record.cartWidth = c.cartWidth;
    record.globalScale = c.scale;
    EXPECT_DOUBLE_EQ(CashierTerminal::_receiptColumnWidthFor(&window, record), c.width);
  }
}

TEST_F(TerminalTest, NoUsableColumnWidthLeavesTheColumnFreeAndWithoutItsRule) {
  for (double width : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(receiptColumnFixedWidth(width), std::nullopt);
  }
  EXPECT_EQ(receiptColumnFixedWidth(475.4), 475);
}

TEST_F(TerminalTest, ANarrowWindowShowsTheMobileLayoutAndAWideOneTheDesktop) {
  CashierTerminal& t = show(inputsFor(staff("w1")), 1023);
  EXPECT_TRUE(t.showsMobileLayout());
  EXPECT_EQ(t.receiptColumn(), nullptr);
  navigator->resize(1024, 800);
  settle();
  EXPECT_FALSE(t.showsMobileLayout());
  ASSERT_NE(t.receiptColumn(), nullptr);
  EXPECT_EQ(t.findChild<QWidget*>(QStringLiteral("terminal-receipt-column"))->width(), 420);
}

TEST_F(TerminalTest, AnAddedLineRebuildsTheColumnAloneAndKeepsTheSelectionByLineId) {
  std::vector<core::OrderItem> lines;
  for (int i = 0; i < 100; ++i) lines.push_back(lineOf("l" + std::to_string(i), 1000));
  open(orderOf(lines), 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  clickRow(5);
  ASSERT_EQ(t.selectedLineId(), "l5");
  const int frames = t.frameBuilds();
  const int menus = t.menuBuilds();
  const int columns = t.columnBuilds();

  core::Product product;
  product.id = "p-new";
  product.name = "Somsa";
  product.price = 8000;
  ASSERT_TRUE(finish(engine().addItem(std::nullopt, product)));
  settle();
  EXPECT_EQ(t.frameBuilds(), frames);
  EXPECT_EQ(t.menuBuilds(), menus);
  EXPECT_GT(t.columnBuilds(), columns);
  EXPECT_EQ(t.receiptColumn()->lines()->model()->rowCount(), 102) << "with the takeaway header";

  // A line before the selected one goes: the selection stays on its line.
  core::Order shorter = *current().order;
  shorter.items = core::List<core::OrderItem>(
      std::vector<core::OrderItem>(shorter.items.begin() + 1, shorter.items.end()));
  engine().setState(current().copyWith({.order = shorter}));
  settle();
  EXPECT_EQ(t.receiptColumn()->inputs().selectedLine, 4u);
  clickRow(4);
  EXPECT_EQ(t.selectedLineId(), std::nullopt) << "a tap on the selected line clears it";
}

TEST_F(TerminalTest, GroupTapsPickTheCartTabAndTheGuest) {
  core::Order order = orderOf(
      {lineOf("a", 1000, 1, 1), lineOf("b", 2000, 1, 2), lineOf("c", 3000, 1, std::nullopt, true)});
  order.guestCount = 2;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  // Rows: guest 1, a, guest 2, b, takeaway, c.
  clickRow(2);
  EXPECT_EQ(t.activeGuest(), 2);
  EXPECT_EQ(t.cartTab(), CartTab::dineIn);
  clickRow(4);
  EXPECT_EQ(t.cartTab(), CartTab::takeaway);
  EXPECT_TRUE(t.receiptColumn()->inputs().takeawayMode);
  auto* exit = t.findChild<ui_kit::PosButton*>(QStringLiteral("terminal-cart-exit-takeaway"));
  ASSERT_NE(exit, nullptr);
  QTest::mouseClick(exit, Qt::LeftButton);
  EXPECT_EQ(t.cartTab(), CartTab::dineIn);
  EXPECT_EQ(t.activeGuest(), 2);
}

// --- The header strip and ownership ---------------------------------------------

TEST_F(TerminalTest, TheStripFallsBackWithoutOrderTablesOrOwner) {
  employees = {employeeWith("c1", UserRole::cashier, "Dilnoza")};
  rebuild();
  auto inputs = inputsFor(employeeWith("c1", UserRole::cashier, "Dilnoza"));
  inputs.guests = 3;
  inputs.tableId = "t9";
  inputs.tableNumber = 9;
  CashierTerminal& t = show(inputs);
  ReceiptHeaderStrip::Inputs expected{
      .openedAt = std::nullopt,
      .guests = QStringLiteral("Guests: 3"),
      .title = QStringLiteral("Order"),
      .place = QStringLiteral("Dine in → Table 9"),
      .waiterName = QStringLiteral("—"),
      .ownerCaption = QStringLiteral("Waiter"),
  };
  EXPECT_EQ(t.receiptColumn()->strip()->inputs(), expected);
  EXPECT_FALSE(t.receiptColumn()->inputs().readOnly);

  core::Order order = orderOf({lineOf("a", 1000)});
  order.orderNumber = "  ";
  order.waiterId = "";
  order.createdAt = core::DateTime::local(2025, 3, 5, 14, 5, 0);
  open(order, 1);
  settle();
  const auto& strip = t.receiptColumn()->strip()->inputs();
  EXPECT_EQ(strip.title, QStringLiteral("Order"));
  EXPECT_EQ(strip.openedAt, QStringLiteral("14:05"));
  EXPECT_FALSE(t.receiptColumn()->inputs().readOnly) << "no waiter: editable by everyone";
  EXPECT_FALSE(strip.foreignWaiter);
}

struct OwnershipCase {
  const char* name;
  core::User viewer;
  std::optional<std::string> waiterId;
  bool readOnly;
  bool foreign;
  const char* waiterName;
  const char* caption;
  const char* banner;  // "" when none
};

class TerminalOwnership : public TerminalTest,
                          public ::testing::WithParamInterface<OwnershipCase> {};

TEST_P(TerminalOwnership, DecidesTheBannerAndTheWaiterCell) {
  const OwnershipCase& c = GetParam();
  employees = {employeeWith("w2", UserRole::waiter, "Bobur"),
               employeeWith("a1", UserRole::admin, "Kamola")};
  rebuild();
  core::Order order = orderOf({lineOf("a", 1000)});
  order.waiterId = c.waiterId;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(c.viewer));
  const auto& column = t.receiptColumn()->inputs();
  EXPECT_EQ(column.readOnly, c.readOnly);
  EXPECT_EQ(column.header.foreignWaiter, c.foreign);
  EXPECT_EQ(column.header.waiterName, QString::fromUtf8(c.waiterName));
  EXPECT_EQ(column.header.ownerCaption, QString::fromUtf8(c.caption));
  auto* banner = t.findChild<QLabel*>(QStringLiteral("terminal-read-only-text"));
  EXPECT_EQ(banner ? banner->toolTip() : QString(), QString::fromUtf8(c.banner));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalOwnership,
    ::testing::Values(
        OwnershipCase{"OwnOrder", employeeWith("w2", UserRole::waiter, "Bobur"), "w2", false, false,
                      "Bobur", "Waiter", ""},
        OwnershipCase{"CashierOnAWaitersOrder", employeeWith("c1", UserRole::cashier, "Dilnoza"),
                      "w2", true, false, "Bobur", "Waiter", "Bobur's order — view only"},
        OwnershipCase{"WaiterAllowedToEditOthersIsStillTinted",
                      employeeWith("w1", UserRole::waiter, "Aziza", {"orders.orders.edit_others"}),
                      "w2", false, true, "Bobur", "Waiter", ""},
        OwnershipCase{"OwnerUnknownToTheList", employeeWith("c1", UserRole::cashier, "Dilnoza"),
                      "gone", true, false, "—", "Waiter", "'s order — view only"},
        OwnershipCase{"AdminOwnerCaption", employeeWith("w1", UserRole::waiter, "Aziza"), "a1",
                      true, true, "Kamola", "Administrator", "Kamola's order — view only"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Footers ----------------------------------------------------------------------

struct FooterCase {
  const char* name;
  const char* settings;
  bool forceClose;
  core::User viewer;
  const char* waiterId;
  OrderType type;
  OrderStatus status;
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
  container->read(forceCloseOrdersProvider.notifier()).setState(c.forceClose);
  core::Order order = orderOf({lineOf("a", 1000)}, c.type, c.status);
  order.waiterId = c.waiterId;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(c.viewer, c.type));
  EXPECT_EQ(buttonState(t.receiptColumn()->leftButton()), c.left);
  EXPECT_EQ(buttonState(t.receiptColumn()->mainButton()), c.main);
}

const core::User kOwner = employeeWith("w2", UserRole::waiter, "Bobur");
const core::User kCashier = employeeWith("c1", UserRole::cashier, "Dilnoza");
const char* const kFastfood = R"({"serviceMode": "fastfood"})";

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
  CashierTerminal& t = show(inputsFor(employeeWith("w1", UserRole::waiter, "Aziza")), 800);
  ASSERT_TRUE(t.showsMobileLayout());
  OrderScreenMobile* screen = t.mobileScreen();
  EXPECT_EQ(buttonState(screen->primaryButton()), "Save");
  EXPECT_EQ(buttonState(screen->secondaryButton()), "Bill") << "a waiter may still bill";

  finish(engine().clear());
  open(orderOf({lineOf("a", 1000)}), 2);
  settle();
  EXPECT_EQ(buttonState(screen->primaryButton()), "Saved (off)");
  core::Product product;
  product.id = "p-b";
  product.name = "Choy";
  product.price = 3000;
  ASSERT_TRUE(finish(engine().addItem(std::nullopt, product)));
  settle();
  EXPECT_EQ(buttonState(screen->primaryButton()), "Save");
  EXPECT_EQ(screen->inputs().totalText, QStringLiteral("4000 so'm"));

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
  employees = {employeeWith("w2", UserRole::waiter, "Bobur")};
  for (const Case& c :
       {Case{"restaurant", false, "{}", "Save (off)", "Bill"},
        Case{"force-close goes to pay", true, "{}", "Save (off)", "Pay"},
        Case{"fastfood without force-close", false, kFastfood, "Save (off)", "Pay (off)"}}) {
    SCOPED_TRACE(c.name);
    setSettings(c.settings);
    rebuild();
    container->read(forceCloseOrdersProvider.notifier()).setState(c.forceClose);
    core::Order order = orderOf({lineOf("a", 1000)}, OrderType::dineIn, OrderStatus::draft);
    order.waiterId = "w2";
    open(order, 1);
    CashierTerminal& t = show(inputsFor(kCashier), 800);
    EXPECT_EQ(buttonState(t.mobileScreen()->primaryButton()), c.primary);
    EXPECT_EQ(buttonState(t.mobileScreen()->secondaryButton()), c.secondary);
  }
}

// --- Order changes ------------------------------------------------------------------

TEST_F(TerminalTest, OrderChangesKeepOrResetTheScreensState) {
  core::Order order = orderOf({lineOf("a", 1000, 1, 1), lineOf("b", 1000, 1, 2)});
  order.guestCount = 2;
  open(order, 1);
  CashierTerminal& t = show(inputsFor(staff("w1")));
  const auto signature = t.cleanSignature();
  ASSERT_TRUE(signature);
  clickRow(2);  // guest 2
  ASSERT_EQ(t.activeGuest(), 2);
  clickRow(4);  // takeaway
  ASSERT_EQ(t.cartTab(), CartTab::takeaway);

  engine().setState(current().copyWith({.version = 2}));
  settle();
  EXPECT_EQ(t.cleanSignature(), signature) << "a new version of the same order";
  EXPECT_EQ(t.activeGuest(), 2);

  t.setPendingOrderNote(QStringLiteral("no onion"));
  finish(engine().clear());
  settle();
  EXPECT_EQ(t.cleanSignature(), std::nullopt);
  EXPECT_EQ(t.pendingOrderNote(), std::nullopt);
  EXPECT_EQ(t.cartTab(), CartTab::takeaway) << "the cart tab stays";
  EXPECT_EQ(t.activeGuest(), 2) << "so does the guest";

  core::Order other = orderOf({lineOf("c", 1000)});
  other.id = "o2";
  open(other, 1);
  settle();
  EXPECT_TRUE(t.cleanSignature());
  EXPECT_EQ(t.activeGuest(), std::nullopt) << "another order starts without a guest";
}

TEST_F(TerminalTest, AFirstStateThatIsAlreadyConflictedOrLockedShowsItsNotice) {
  struct Case {
    const char* name;
    CurrentOrderChanges changes;
    const char* notice;
  };
  for (const Case& c :
       {Case{"conflict",
             {.conflictedRecently = true},
             "Another cashier modified this order. Reloaded latest version."},
        Case{"locked by name",
             {.lockedByOther = std::string("till-2"), .lockedByEmployeeName = std::string("Bobur")},
             "Bobur is editing this order. Please wait."},
        Case{"locked anonymously",
             {.lockedByOther = std::string("till-2")},
             "Another cashier is editing this order. Please wait."}}) {
    SCOPED_TRACE(c.name);
    rebuild();
    open(orderOf({lineOf("a", 1000)}), 1);
    engine().setState(current().copyWith(c.changes));
    show(inputsFor(staff("w1")));
    dropBars();
    engine().setState(current().copyWith({.inFlight = true}));
    EXPECT_EQ(nextBarText(), QString::fromUtf8(c.notice));
    dropBars();
    engine().setState(current().copyWith({.inFlight = false}));
    settle();
    EXPECT_EQ(barText(), QString()) << "shown once";
  }
}

// --- Events from other tills ----------------------------------------------------------

struct RemoteCase {
  const char* name;
  core::OrderSource source;
  const char* type;
  const char* payload;
  const char* notice;  // "" for none
  bool leaves;
  bool lockTaken;
};

class TerminalRemoteEvents : public TerminalTest,
                             public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(TerminalRemoteEvents, AreHeardOnlyFromOtherTillsForTheOpenOrder) {
  const RemoteCase& c = GetParam();
  employees = {employeeWith("c9", UserRole::cashier, "Sardor")};
  rebuild();
  core::Order order = orderOf({lineOf("a", 1000)});
  order.source = c.source;
  open(order, 1);
  server.routePrefix("POST", api("/orders/o1/lock")).answer(PosAnswer::jsonText(200, "{}"));
  CashierTerminal& t = show(inputsFor(staff("w1")));
  (void)t;
  connectSocket();
  push(c.type, c.payload);
  const QString notice = nextBarText();
  EXPECT_EQ(notice, QString::fromUtf8(c.notice));
  settle();
  EXPECT_EQ(backs, c.leaves ? 1 : 0);
  EXPECT_EQ(current().order.has_value(), !c.leaves);
  if (c.lockTaken) {
    EXPECT_FALSE(current().lockHeld);
    EXPECT_EQ(current().lockedByEmployeeName, "Sardor");
  }
}

const char* const kCompletedElsewhere =
    R"({"orderId": "o1", "toStatus": "completed", "deviceId": "till-2"})";
const char* const kCancelledElsewhere =
    R"({"orderId": "o1", "toStatus": "cancelled", "deviceId": "till-2"})";

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalRemoteEvents,
    ::testing::Values(
        RemoteCase{"CompletedElsewhere", core::OrderSource::own, "order.statusChanged",
                   kCompletedElsewhere, "The order was closed on another terminal", true, false},
        RemoteCase{"CompletedHere", core::OrderSource::own, "order.statusChanged",
                   R"({"orderId": "o1", "toStatus": "completed", "deviceId": "till-1"})", "", false,
                   false},
        RemoteCase{"AnotherOrder", core::OrderSource::own, "order.statusChanged",
                   R"({"orderId": "o7", "toStatus": "completed", "deviceId": "till-2"})", "", false,
                   false},
        RemoteCase{"TelegramCancelled", core::OrderSource::telegram, "order.statusChanged",
                   kCancelledElsewhere, "The order was cancelled on another terminal", true, false},
        RemoteCase{"UzumCancelled", core::OrderSource::uzumTezkor, "order.statusChanged",
                   kCancelledElsewhere, "Uzum Tezkor cancelled the order", true, false},
        RemoteCase{"YandexCancelledByItsName", core::OrderSource::yandexEats, "order.statusChanged",
                   kCancelledElsewhere, "Yandex Eats cancelled the order", true, false},
        RemoteCase{"LockTakenFromThisTill", core::OrderSource::own, "order.lockTaken",
                   R"({"orderId": "o1", "previousDeviceId": "till-1", "newEmployeeId": "c9"})",
                   "Your edit lock was taken — the order is being force-closed at another "
                   "terminal.",
                   false, true},
        RemoteCase{"LockTakenFromAnotherTill", core::OrderSource::own, "order.lockTaken",
                   R"({"orderId": "o1", "previousDeviceId": "till-3", "newEmployeeId": "c9"})", "",
                   false, false},
        RemoteCase{"LockTakenOfAnotherOrder", core::OrderSource::own, "order.lockTaken",
                   R"({"orderId": "o2", "previousDeviceId": "till-1"})", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Failures of a step ---------------------------------------------------------------

TEST_F(TerminalTest, AStepThatFailsSilentlyShowsItsOwnFallbackNotAnOlderFailure) {
  CashierTerminal& t = show(inputsFor(staff("w1")));
  engine().setState(current().copyWith(
      {.lastError = std::make_shared<NetworkFailure>("Earlier: no connection")}));
  dropBars();
  // No order: the save answers false and records nothing.
  const LocalizedText fallback{"Nothing saved", "Nothing saved", "Nothing saved", "Nothing saved"};
  EXPECT_FALSE(finish(t._runOrderStep([this] { return engine().saveItems(); }, fallback)));
  EXPECT_EQ(nextBarText(), QStringLiteral("Nothing saved"));

  dropBars();
  // A refusal recorded before the operation's first wait is its own.
  auto refusing = [this]() -> QCoro::Task<bool> {
    engine()._emitError(std::make_shared<NetworkFailure>("The server is away"));
    co_return false;
  };
  EXPECT_FALSE(finish(t._runOrderStep(refusing, fallback)));
  EXPECT_EQ(nextBarText(), QStringLiteral("The server is away"));
}

TEST_F(TerminalTest, ErrorNoticesAreRedAboveThePillAndPlainNoticesLeaveTheColumnFree) {
  CashierTerminal& t = show(inputsFor(staff("w1")), 1280);
  t._showErrorSnack(QStringLiteral("Broken"));
  ASSERT_EQ(nextBarText(), QStringLiteral("Broken"));
  QWidget* bar = navigator->messageBars().current();
  EXPECT_EQ(bar->grab().toImage().pixelColor(bar->width() / 2, 4), QColor::fromRgba(0xFFEF4444));
  dropBars();
  t._showNotice(QStringLiteral("Sent to kitchen"));
  ASSERT_EQ(nextBarText(), QStringLiteral("Sent to kitchen"));
  EXPECT_EQ(navigator->width() - navigator->messageBars().current()->geometry().right() - 1,
            1280 / 2 + 16);
}

}  // namespace
}  // namespace cashier
