// The phone's orders list in its takeaway view with the chips and the create
// buttons, and filled by the demo branch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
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

// Goes through four users on the same empty data. The cashier gets both create buttons by role,
// while a waiter gets just those named by the permissions given.
TEST_F(OrdersListTest, TheTakeawayViewShowsItsChipsAndTheButtonsTheUserMayUse) {
  serve({}, {}, {});
  core::User cashier = staff("c1");
  cashier.role = core::UserRole::cashier;
  const struct {
    const char* name;
    core::User user;
    QStringList buttons;
  } cases[] = {
      {"cashier", cashier, ql({"takeaway-create-takeaway", "takeaway-create-delivery"})},
      {"waiter without rights", staff("w2"), {}},
      {"waiter for takeaway", staff("w3", {"orders.orders.create_takeaway"}),
       ql({"takeaway-create-takeaway"})},
      {"waiter for delivery", staff("w4", {"orders.orders.create_delivery"}),
       ql({"takeaway-create-delivery"})},
  };
  for (const auto& c : cases) {
    // Fresh vectors for each user, so the exact comparisons below count only this pass's
    // callbacks.
    std::vector<TakeawayChip> chips;
    std::vector<OrderType> started;
    OrdersOverviewScreenOptions o = options(OrdersScope::takeawayAndDelivery);
    o.user = c.user;
    o.takeawayChip = TakeawayChip::both;
    o.onTakeawayChipChanged = [&chips](TakeawayChip chip) { chips.push_back(chip); };
    o.onOrderType = [&started](OrderType type) { started.push_back(type); };
    OrdersOverviewScreen& view = open(std::move(o));
    // showing looks inside `overview`, which open has just pointed at this user's screen, so a
    // screen from an earlier pass cannot satisfy the wait.
    ASSERT_TRUE(test_support::waitUntil([&] { return showing("orders-empty"); })) << c.name;
    EXPECT_EQ(view.findChild<QLabel*>(q("orders-empty"))->text(),
              q("No Takeaway / Delivery orders"));
    EXPECT_EQ(view.title(), q("Takeaway · Delivery"));
    QStringList shown;
    for (auto* button : view.findChildren<CreateOrderButton*>()) shown << button->objectName();
    // The lists are compared in order: for the cashier the takeaway button has to come before the
    // delivery one.
    EXPECT_EQ(shown, c.buttons) << c.name;
    // The waiter without rights has no button to tap, and front() on an empty list is not allowed.
    if (!c.buttons.isEmpty()) {
      // The UTF-8 bytes are a temporary that lives to the end of this statement, long enough for
      // tap to use the pointer.
      tap(c.buttons.front().toUtf8().constData());
      ASSERT_EQ(started.size(), 1U) << c.name;
    }
    // The chosen chip too calls back.
    tap("takeaway-chip-both");
    tap("takeaway-chip-delivery");
    // The exact list also catches a callback made twice or in the wrong order. The chip "both" is
    // the one chosen at the start, yet its tap is reported.
    EXPECT_EQ(chips, (std::vector<TakeawayChip>{TakeawayChip::both, TakeawayChip::delivery}))
        << c.name;
    if (c.buttons.size() == 2) test_support::saveScreenshot(navigator, "orders_list_takeaway");
  }
}

TEST_F(OrdersListTest, InDemoModeTheSampleBranchFillsTheList) {
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  // The container is replaced before open, because the screen is made from whatever container the
  // fixture holds then. From here on its data comes from the demo adapter and not from the server
  // double.
  container = makeContainer(std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers)));
  open(options());
  // Either page will do: the test does not fix what the sample data holds, only that loading ends
  // without the error page.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return showing("orders-list") || showing("orders-empty"); }));
  tap("orders-tab-all");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return showing("orders-list") || showing("orders-empty"); }));
  EXPECT_FALSE(showing("orders-error"));
}

}  // namespace
}  // namespace cashier
