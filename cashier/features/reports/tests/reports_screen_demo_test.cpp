// The reports screen in demo mode: the demo server answers the report routes
// and the orders page from the orders the till made in its session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/reports/presentation/orders_report_section.h"
#include "cashier/features/reports/presentation/report_metric_card.h"
#include "cashier/features/reports/presentation/report_row_card.h"
#include "cashier/features/reports/presentation/report_sections.h"
#include "cashier/features/reports/presentation/reports_screen.h"
#include "cashier/features/reports/tests/reports_demo_reads.h"
#include "cashier/features/reports/tests/reports_demo_till.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "core/models/shift.h"
#include "core/utils/money.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using reports_test::isFilledList;
using reports_test::textAt;

// The sale is made through the same client before the screen exists, so what the screen shows must
// come from the demo server's own record of that order.
TEST(ReportsScreenInDemoMode, TheScreenShowsTheSessionsSalesFromTheDemoServer) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  // The client, the demo adapter, the container and the window share one timer factory, which runs
  // on the fake clock.
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  const ApiResponse active = test_support::finishTask(client->get("/sessions/active"));
  // Stops here on an empty answer, since the id below is taken from the list's first element.
  ASSERT_TRUE(isFilledList(active));
  // The shift takes the id of the demo server's active session. The reports are asked for by
  // session id, so an invented one would not lead to the order made below.
  core::Shift session;
  session.id = textAt(active, "/0/id");
  session.startTime = clock.now();
  // One line of 3 x 4000 makes 12000, the figure the metric band is expected to show later.
  const RequestBody body = RequestBody::jsonText(
      R"({"orderType":"takeaway","items":[{"id":"l1","productId":"p-x","productName":"Choy",)"
      R"("unitPrice":4000,"quantity":3,"totalPrice":12000}]})");
  const ApiResponse made = test_support::finishTask(client->mutate("POST", "/orders", body));
  // The server names the order; this id is used to complete it and, at the end, to recognise it in
  // the orders list.
  const std::string id = textAt(made, "/order/id");
  (void)test_support::finishTask(client->mutate(
      "PATCH", "/orders/" + id + "/status", RequestBody::jsonText(R"({"status":"completed"})")));

  // Declared before the container and the window, so it is destroyed after them: the window goes
  // first, then the container, then the folder that holds the preferences.
  test_support::TempDir dir;
  const std::unique_ptr<ProviderContainer> container =
      reports_test::demoTill(client, timers, dir.path(), session);
  QWidget window;
  auto [scope, navigator] = settings_test::mountSettingsWindow(window, *container, timers);
  auto* screen = makeConsumerWidget<ReportsScreen>(
      *container, [] {}, std::nullopt);
  window.resize(1366, 768);
  (void)navigator->push(pageRoute(screen, QStringLiteral("reports")));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Clicking before the section is fetched matters for the order of checks only: the rows load
  // asynchronously, so their number is waited for and not read at once.
  QTest::mouseClick(screen->tabBar()->tab(ReportSection::products), Qt::LeftButton);
  auto* products = qobject_cast<ProductsSection*>(screen->body(ReportSection::products));
  ASSERT_NE(products, nullptr);
  ASSERT_TRUE(test_support::waitUntil([&] { return products->list()->rows()->rowCount() == 1; }));
  EXPECT_EQ(products->list()->rows()->items()[0].title, QStringLiteral("Choy"));
  // The first card holds the revenue. The expected text goes through the application's own
  // currency formatting, so the test does not depend on how amounts are written.
  auto* band = window.findChild<ReportMetricBand*>(QStringLiteral("reports-metric-band"));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return band->cards()[0]->value() == QString::fromStdString(core::NumExt::currency(12000));
  }));
  QTest::mouseClick(screen->tabBar()->tab(ReportSection::orders), Qt::LeftButton);
  auto* orders = qobject_cast<OrdersSection*>(screen->body(ReportSection::orders));
  ASSERT_TRUE(test_support::waitUntil([&] { return orders->rows().size() == 1U; }));
  EXPECT_EQ(orders->orders()[0].id, id);
  test_support::saveScreenshot(window, "reports_desktop_demo");
  // Pending work is finished while the window and the container still exist.
  test_support::waitUntilQuiet();
}

}  // namespace
}  // namespace cashier
