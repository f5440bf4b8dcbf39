// Taps on the phone's orders list: a closed order's details, the sheet for an
// open dine-in order or a paid one waiting in the queue, and a list left
// while the queue check runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/features/orders_overview/presentation/takeaway_header.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/orders_overview/tests/orders_list_fixture.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

// Runs the same taps on the list as a page and as an embedded view. The orders are served once,
// and each pass mounts its own screen and removes it at the end.
TEST_F(OrdersListTest, ATapShowsAClosedOrdersDetailsAndTheSheetForAnOpenDineInOrder) {
  serve({listOrder("d1", OrderStatus::confirmed, OrderType::dineIn, 0)}, {},
        {listOrder("x1", OrderStatus::cancelled, OrderType::dineIn, 1)});
  const struct {
    const char* name;
    bool embedded;
  } cases[] = {{"page", false}, {"embedded", true}};
  for (const auto& c : cases) {
    OrdersOverviewScreenOptions o = options();
    o.embedded = c.embedded;
    OrdersOverviewScreen& view = open(std::move(o));
    ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 1; })) << c.name;
    // Both sides are booleans: the page must have the app bar, the embedded view must not. The
    // takeaway chips and header are absent in both, as the scope is the default one.
    EXPECT_EQ(view.findChild<QWidget*>(q("orders-app-bar")) != nullptr, !c.embedded) << c.name;
    EXPECT_EQ(view.findChild<TakeawayChips*>(), nullptr) << c.name;
    EXPECT_EQ(view.findChild<TakeawayHeader*>(), nullptr) << c.name;

    tapRow(0);
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog("order-action-sheet") != nullptr; }))
        << c.name;
    // The vector is not cleared between passes, so in the second one this covers the first as
    // well.
    EXPECT_TRUE(openedInTerminal.empty()) << "a dine-in order is not opened directly";
    closeTop();

    tap("orders-tab-cancelled");
    // Compares the key and not the count, since both tabs hold one row and a count of 1 would
    // already be true before the switch.
    ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-row-x1"}); }));
    tapRow(0);
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog("order-details-modal") != nullptr; }))
        << c.name;
    closeTop();
    if (c.embedded) test_support::saveScreenshot(navigator, "orders_list_phone_embedded");
    // closeTop has removed the details, so the top route is now the list itself. It has to go
    // before the next pass: tap and dialog search the whole navigator and could find the old
    // list's widgets.
    navigator.removeRoute(navigator.routes().back());
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }
}

TEST_F(OrdersListTest, APaidOrderWaitingInTheQueueGetsTheSheetWithTheNotice) {
  core::Order paidTakeaway = listOrder("t1", OrderStatus::ready, OrderType::takeaway, 0);
  core::Order paidKiosk = listOrder("k1", OrderStatus::ready, OrderType::kiosk, 1);
  core::Order unpaid = listOrder("t2", OrderStatus::ready, OrderType::takeaway, 2);
  serve({paidTakeaway, paidKiosk, unpaid}, {}, {});
  // These exact routes stand over the `{id}` route of SetUp, which still answers with no payments
  // for "t2". The 45000 equals the default total of listOrder, so "t1" and "k1" are paid in full.
  for (const char* id : {"t1", "k1"}) {
    server.route("GET", api(std::string("/payments/order/") + id))
        .answer(paymentsAnswer({"45000"}));
  }
  open(options());
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 3; }));
  const struct {
    const char* key;
    bool notice;
    bool edit;
  } cases[] = {
      // Paid and kept open for the queue: only a takeaway order may still be edited.
      {"order-row-t1", true, true},
      {"order-row-k1", true, false},
      {"order-row-t2", false, true},
  };
  for (const auto& c : cases) {
    // The row is looked up by key on each pass, so the test does not depend on how the list sorts
    // its orders.
    tapRow(static_cast<int>(keys().indexOf(q(c.key))));
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog("order-action-sheet") != nullptr; }))
        << c.key;
    // Two of the checks below expect a widget to be missing, which would also hold for a
    // half-built sheet, so the sheet settles first.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    EXPECT_EQ(dialog("order-action-notice") != nullptr, c.notice) << c.key;
    EXPECT_EQ(dialog("order-action-edit") != nullptr, c.edit) << c.key;
    closeTop();
    // Without this wait the next pass could find the sheet of the previous order and check the
    // wrong one.
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog("order-action-sheet") == nullptr; }));
  }
}

// The order of steps is the point: the tap sends the payments request, the list is removed while
// the answer is still pending, and only then does the clock move to let the answer in.
TEST_F(OrdersListTest, AListLeftWhileTheQueueCheckRunsOpensNothing) {
  serve({listOrder("t1", OrderStatus::ready, OrderType::takeaway)}, {}, {});
  // The delay of five seconds matches the advance of the timers further down; a longer delay would
  // leave the answer out and the test would prove nothing.
  server.route("GET", api("/payments/order/t1"))
      .answer(paymentsAnswer({"45000"}).after(std::chrono::seconds(5)));
  open(options());
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 1; }));
  tapRow(0);
  ASSERT_TRUE(test_support::waitUntil([&] { return !sent("GET", "/payments/order/t1").empty(); }));
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  // `overview` is a QPointer, so it turns null when the screen is really destroyed and not just
  // taken off the navigator.
  ASSERT_TRUE(test_support::waitUntil([&] { return overview.isNull(); }));

  timers->advance(std::chrono::seconds(5));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // The late answer must neither show a sheet nor push a route, now that the list which asked for
  // it is gone.
  EXPECT_EQ(dialog("order-action-sheet"), nullptr);
  EXPECT_TRUE(navigator.routes().empty());
}

}  // namespace
}  // namespace cashier
