// The phone's orders list over the server double when a source fails, and
// the list in Uzbek.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/orders_overview/tests/orders_list_fixture.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

TEST_F(OrdersListTest, AFailedFirstLoadShowsRetryAndALaterFailureKeepsTheRows) {
  serve({}, {}, {});
  // Takes over from the empty page that serve gave for completed orders; the cancelled history
  // still answers well.
  serveHistory("completed", PosAnswer::jsonText(500, R"({"detail": "down"})"));
  OrdersOverviewScreenOptions o = options();
  // Opens straight on the failing tab, so its very first load is the one that fails and there are
  // no earlier rows to fall back on.
  o.initialTab = OrdersInitialTab::completed;
  OrdersOverviewScreen& view = open(std::move(o));
  ASSERT_TRUE(test_support::waitUntil([&] { return showing("orders-error"); }));
  EXPECT_EQ(view.findChild<QPushButton*>(q("orders-retry"))->text(), q("Retry"));

  // The good answer is in place before the tap, because the retry sends its request at once and
  // would otherwise meet the old failure.
  serveHistory("completed",
               ordersPageAnswer({listOrder("c1", OrderStatus::completed, OrderType::dineIn)}, 1));
  tap("orders-retry");
  ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-row-c1"}); }));
  EXPECT_TRUE(showing("orders-list"));

  serveHistory("completed", PosAnswer::jsonText(500, R"({"detail": "down"})"));
  // The rows should stay the same, so they cannot tell when the reload has happened. The count of
  // requests can: once it exceeds `before`, a new one went out, and the quiet wait then lets its
  // failure reach the screen.
  const size_t before = sent("GET", "/orders").size();
  container->invalidate(shiftHistoryProvider);
  ASSERT_TRUE(test_support::waitUntil([&] { return sent("GET", "/orders").size() > before; }));
  test_support::waitUntilQuiet();
  EXPECT_EQ(keys(), ql({"order-row-c1"}));
  EXPECT_FALSE(showing("orders-error"));
}

TEST_F(OrdersListTest, InUzbekCyrillicTheListSpeaksItsTexts) {
  // The locale is set before the screen is opened, so the texts are in Uzbek from the first build.
  container->read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  serve({listOrder("a1", OrderStatus::confirmed, OrderType::delivery, 0)}, {}, {});
  OrdersOverviewScreen& view = open(options(OrdersScope::deliveryOnly));
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 1; }));
  // Read as a Qt property, so the test needs only a QWidget and not the tab button's own class.
  EXPECT_EQ(view.findChild<QWidget*>(q("orders-tab-active"))->property("text").toString(),
            q("Фаол"));
  EXPECT_EQ(view.findChild<QLineEdit*>(q("orders-search"))->placeholderText(),
            q("Рақам / мижоз / телефон"));
  test_support::saveScreenshot(navigator, "orders_list_phone_uz_cyrl");
}

}  // namespace
}  // namespace cashier
