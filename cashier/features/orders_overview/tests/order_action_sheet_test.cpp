// The order action sheet: what it offers for the order's source and paid
// state, what it shows of the order, when it offers editing, the reprint, and
// a waiter's cancel that waits for someone's approval.
#include "cashier/features/orders_overview/tests/order_action_sheet_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;

// Each row opens its own sheet in the same fixture. Unpaid, the own takeaway shows a disabled
// complete button beside payment, while the Uzum delivery shows handover in place of both. Once
// paid, the rows have the same two actions: complete, now enabled, and cancel.
TEST_F(OrderActionSheetTest, OffersWhatFitsTheSourceAndThePaidState) {
  const struct {
    const char* name;
    core::Order order;
    bool paid;
    std::set<std::string> visible;
    // Read just for rows that list the complete button; in the Uzum row the value has no effect.
    bool completeEnabled;
  } cases[] = {
      {"unpaid own takeaway",
       orderOf(OrderSource::own, OrderType::takeaway),
       false,
       {"order-action-complete", "order-action-payment", "order-action-payment-caption",
        "order-action-cancel"},
       false},
      {"unpaid uzum delivery",
       orderOf(OrderSource::uzumTezkor, OrderType::delivery),
       false,
       {"order-action-handover", "order-action-handover-caption", "order-action-cancel"},
       false},
      {"paid yandex delivery",
       orderOf(OrderSource::yandexEats, OrderType::delivery),
       true,
       {"order-action-complete", "order-action-cancel"},
       true},
      {"paid own takeaway",
       orderOf(OrderSource::own, OrderType::takeaway),
       true,
       {"order-action-complete", "order-action-cancel"},
       true},
      {"paid own kiosk without items",
       orderOf(OrderSource::own, OrderType::kiosk, false),
       true,
       {"order-action-complete", "order-action-cancel"},
       true},
  };
  // The names checked for presence and for absence. A new action has to be added here too, or its
  // showing up in the wrong row would go unnoticed.
  const char* actions[] = {"order-action-complete",         "order-action-handover",
                           "order-action-handover-caption", "order-action-payment",
                           "order-action-payment-caption",  "order-action-cancel"};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    serve(c.order, c.paid);
    open();
    for (const char* key : actions) {
      // Compares both ways: an action missing from `visible` has to be hidden, not merely
      // unmentioned.
      EXPECT_EQ(shown(key), c.visible.contains(key)) << key;
    }
    if (c.visible.contains("order-action-complete")) {
      EXPECT_EQ(enabled("order-action-complete"), c.completeEnabled);
    }
    // Print and close belong to every row. Edit stays away because open() is called without an
    // onOpenOrder callback.
    EXPECT_TRUE(shown("order-action-print"));
    EXPECT_TRUE(shown("order-action-close"));
    EXPECT_FALSE(shown("order-action-edit"));
    test_support::saveScreenshot(*sheet(), "order_action_sheet_" + std::to_string(++n));
    tap("order-action-close");
    // The next row looks its sheet up by the same object name, so this one has to be gone first.
    ASSERT_TRUE(sheetClosed());
  }
}

// Opens the sheet twice for one delivery order: first with platform details and a customer, then
// with neither, to see the boxes disappear and the title shrink to the order type.
TEST_F(OrderActionSheetTest, ShowsTheOrderItsCustomerAndItsPlatformDetails) {
  core::Order o = orderOf(OrderSource::uzumTezkor, OrderType::delivery);
  // A name of blanks still gets its row, while the empty phone below gets none.
  o.customerName = "   ";
  o.customerPhone = "";
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(
          200, R"({"items": [{"orderId": "o1", "source": "UZUM_TEZKOR", "externalId": "UZ-5",)"
               R"("courierPhone": "  ", "courierArrivalAt": "2025-03-05T09:40:00Z"}]})"));
  serve(o, false);
  open();
  // The platform box is waited for on its own, since open() waits just for the sheet's loading
  // mark to go.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("order-action-platform"); }));
  // The trimmed order number, then the label of the order type.
  EXPECT_EQ(text("order-action-title"), QStringLiteral("A-17 · Yetkazish"));
  EXPECT_TRUE(shown("order-action-customer-name"));
  EXPECT_FALSE(shown("order-action-customer-phone"));
  EXPECT_EQ(text("order-action-platform-number"), QStringLiteral("Uzum number: UZ-5"));
  // The courier's phone was sent as two blanks and counts as missing, unlike the customer's blank
  // name.
  EXPECT_FALSE(shown("order-action-courier-phone"));
  // Just the prefix is compared, which leaves the format of the time open.
  EXPECT_TRUE(text("order-action-courier-arrival").startsWith(QStringLiteral("Courier: ")));
  // The variant "katta" from orderOf() follows the product name in brackets.
  EXPECT_TRUE(text("order-action-item").startsWith(QStringLiteral("Osh (katta)")));
  test_support::saveScreenshot(*sheet(), "order_action_sheet_platform");
  tap("order-action-close");
  ASSERT_TRUE(sheetClosed());

  // Not in the platform's map: no box at all.
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items": []})"));
  // Drops the platform map read for the first sheet; without this the second could still find "o1"
  // in it.
  container->invalidate(aggregatorInfoProvider);
  // With no name and an empty phone the whole customer block goes, not just its rows.
  o.customerName.reset();
  o.orderNumber.reset();
  // serve() copied the order earlier, so the changes above reach the sheet through a new call.
  serve(o, false);
  open();
  EXPECT_FALSE(shown("order-action-platform"));
  EXPECT_FALSE(shown("order-action-customer"));
  EXPECT_EQ(text("order-action-title"), QStringLiteral("Yetkazish"));
}

// Editing needs two things at once: a callback that opens the order, and either being its waiter
// or holding the right to edit others' orders. The signed-in user is "w1", so "w2" stands for a
// colleague.
TEST_F(OrderActionSheetTest, EditIsOfferedOnlyWithAWayInAndTheRightToEditTheOrder) {
  const struct {
    const char* name;
    std::optional<std::string> waiter;
    std::vector<std::string> permissions;
    bool withOpener;
    bool edit;
  } cases[] = {
      {"own order", "w1", {}, true, true},
      {"no way into the terminal", "w1", {}, false, false},
      {"another waiter's", "w2", {}, true, false},
      {"another waiter's, with the right", "w2", {"orders.orders.edit_others"}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order o = orderOf(OrderSource::own, OrderType::takeaway);
    o.waiterId = c.waiter;
    // Set ahead of open(), which copies the permissions into the user.
    userPermissions = c.permissions;
    serve(o, false);
    // Captured by reference in the callback below, so it has to outlive the sheet; both branches
    // wait for the sheet to close before the row ends.
    std::vector<std::string> opened;
    OrderActionSheetOptions options;
    // Without an opener the callback stays empty, and that alone hides edit on the waiter's own
    // order.
    if (c.withOpener) options.onOpenOrder = [&](const core::Order& x) { opened.push_back(x.id); };
    open(std::move(options));
    EXPECT_EQ(shown("order-action-edit"), c.edit);
    if (c.edit) {
      tap("order-action-edit");
      ASSERT_TRUE(sheetClosed());
      // The callback ran exactly once, and with this order.
      EXPECT_EQ(opened, std::vector<std::string>{"o1"});
    } else {
      tap("order-action-close");
      ASSERT_TRUE(sheetClosed());
    }
  }
}

// Runs the reprint twice, first with the print provider as the container has it by default, then
// with a fake service in its place. The message differs, but the sheet stays open both times.
TEST_F(OrderActionSheetTest, AReprintSaysWhetherItWentToThePrinter) {
  for (const bool printer : {false, true}) {
    SCOPED_TRACE(printer ? "with a printer" : "without one");
    auto service = std::make_shared<test_support::FakePrintService>();
    std::vector<Override> overrides;
    if (printer) {
      overrides.push_back(printServiceProvider.overrideWith(
          [service](Ref&) -> std::shared_ptr<PrintService> { return service; }));
    }
    // Work left from the previous round settles before the assignment below destroys the container
    // it may still use. The message bars are emptied afterwards, so a round starts without an old
    // text.
    test_support::waitUntilQuiet();
    container = makeContainer(client, std::move(overrides));
    while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
    serve(orderOf(OrderSource::own, OrderType::takeaway), true);
    open();
    tap("order-action-print");
    ASSERT_TRUE(barSays(printer ? QStringLiteral("Chek chop etishga yuborildi")
                                : QStringLiteral("Printer ulanmagan")))
        << barText().toStdString();
    // Without a printer the fake is never given to the container, so its list stays empty.
    EXPECT_EQ(service->receipts.size(), printer ? 1U : 0U);
    EXPECT_NE(sheet(), nullptr);
    tap("order-action-close");
    ASSERT_TRUE(sheetClosed());
  }
}

// Cancelling without the right brings up an approval dialog. Dismissing it has to leave the order
// untouched and the sheet open.
TEST_F(OrderActionSheetTest, AWaiterWithoutTheRightCannotCancelUnlessSomeoneApproves) {
  userPermissions = {};
  serve(orderOf(OrderSource::own, OrderType::takeaway), false);
  open();
  tap("order-action-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("manager-approval-modal"); }));
  auto* message =
      dialog("manager-approval-modal")->findChild<QLabel*>(QStringLiteral("approval-message"));
  ASSERT_NE(message, nullptr);
  // The question names the order by its id, not by its number "A-17".
  EXPECT_EQ(message->text(), QStringLiteral("Cancelling #o1"));
  answer("manager-approval-modal", "approval-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return !dialog("manager-approval-modal"); }));
  // Gives a request sent late the time to arrive; checking at once could pass too early.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(patches().empty());
  // open() cleared the log before starting the sheet, so this covers the opening as well: the
  // sheet works from the order handed to it and doesn't read it again.
  EXPECT_TRUE(sent("GET", "/orders/o1").empty());
  EXPECT_NE(sheet(), nullptr);
}

}  // namespace
}  // namespace cashier
