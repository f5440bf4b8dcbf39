// The orders screen's choice of layout by the window's width: the phone's
// list below the desktop form factor, the desktop overview above, afresh
// whenever the window crosses between them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestkeyboard.h>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/orders_overview/presentation/orders_screen.h"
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

TEST_F(OrdersListTest, TheOrdersScreenPicksTheLayoutByTheWidthAndStartsAfreshAcross) {
  serve({listOrder("a1", OrderStatus::confirmed, OrderType::dineIn)}, {}, {});
  OrdersScreenInputs inputs;
  inputs.user = user;
  inputs.shift = shift;
  inputs.onBack = [] {};
  auto* screen = new OrdersScreen(*container, std::move(inputs));
  (void)navigator.push(pageRoute(screen, QStringLiteral("orders-screen")));
  const struct {
    int width;
    bool mobile;
  } cases[] = {{1023, true}, {1024, false}, {1023, true}};
  QPointer<OrdersOverviewScreen> first;
  for (const auto& c : cases) {
    navigator.resize(c.width, 768);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return c.mobile ? screen->mobile() != nullptr : screen->desktop() != nullptr;
    })) << c.width;
    if (!c.mobile) continue;
    OrdersOverviewScreen* mobile = screen->mobile();
    EXPECT_EQ(mobile->query(), QString()) << "a fresh state";
    if (!first) {
      first = mobile;
      QTest::keyClicks(mobile->findChild<QLineEdit*>(q("orders-search")), q("a1"));
    } else {
      EXPECT_NE(mobile, first.data());
    }
  }
}

}  // namespace
}  // namespace cashier
