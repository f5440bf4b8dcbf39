// The reports screen in demo mode: the demo server answers the report routes
// and the orders page from the orders the till made in its session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include <nlohmann/json.hpp>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/reports/presentation/orders_report_section.h"
#include "cashier/features/reports/presentation/report_metric_card.h"
#include "cashier/features/reports/presentation/report_row_card.h"
#include "cashier/features/reports/presentation/report_sections.h"
#include "cashier/features/reports/presentation/reports_screen.h"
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

using Json = nlohmann::ordered_json;

TEST(ReportsScreenInDemoMode, TheScreenShowsTheSessionsSalesFromTheDemoServer) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  const ApiResponse active = test_support::finishTask(client->get("/sessions/active"));
  ASSERT_TRUE(active.data().is_array() && !active.data().empty());
  core::Shift session;
  session.id = active.data()[0].at("id").get<std::string>();
  session.startTime = clock.now();
  Json body{{"orderType", "takeaway"},
            {"items",
             {{{"id", "l1"},
               {"productId", "p-x"},
               {"productName", "Choy"},
               {"unitPrice", 4000},
               {"quantity", 3},
               {"totalPrice", 12000}}}}};
  const ApiResponse made = test_support::finishTask(client->mutate("POST", "/orders", body));
  const std::string id = made.data().at("order").at("id").get<std::string>();
  (void)test_support::finishTask(
      client->mutate("PATCH", "/orders/" + id + "/status", Json{{"status", "completed"}}));

  test_support::TempDir dir;
  ProviderContainer container(std::vector<Override>{
      apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>(client)),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
      preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
          std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }))),
  });
  container.read(currentShiftProvider.notifier()).setState(session);
  QWidget window;
  auto [scope, navigator] = settings_test::mountSettingsWindow(window, container, timers);
  auto* screen = makeConsumerWidget<ReportsScreen>(
      container, [] {}, std::nullopt);
  window.resize(1366, 768);
  (void)navigator->push(pageRoute(screen, QStringLiteral("reports")));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(screen->tabBar()->tab(ReportSection::products), Qt::LeftButton);
  auto* products = qobject_cast<ProductsSection*>(screen->body(ReportSection::products));
  ASSERT_NE(products, nullptr);
  ASSERT_TRUE(test_support::waitUntil([&] { return products->list()->rows()->rowCount() == 1; }));
  EXPECT_EQ(products->list()->rows()->items()[0].title, QStringLiteral("Choy"));
  auto* band = window.findChild<ReportMetricBand*>(QStringLiteral("reports-metric-band"));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return band->cards()[0]->value() == QString::fromStdString(core::NumExt::currency(12000));
  }));
  QTest::mouseClick(screen->tabBar()->tab(ReportSection::orders), Qt::LeftButton);
  auto* orders = qobject_cast<OrdersSection*>(screen->body(ReportSection::orders));
  ASSERT_TRUE(test_support::waitUntil([&] { return orders->rows().size() == 1U; }));
  EXPECT_EQ(orders->orders()[0].id, id);
  test_support::saveScreenshot(window, "reports_desktop_demo");
  test_support::waitUntilQuiet();
}

}  // namespace
}  // namespace cashier
