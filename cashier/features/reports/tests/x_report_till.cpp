/*
 * Sets up a till for the X-report tests: a real provider container with its preferences in a
 * temporary folder and its timers under the test's control, and a window with the band at the
 * bottom. The server connection and the stored printer are prepared before the band is built, so
 * its first render already finds them. Tests then change the shift or locale through the container
 * and watch the band.
 */
#include "cashier/features/reports/tests/x_report_till.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/quiet_loop.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"

namespace cashier::reports_test {

core::Shift openShift() {
  core::Shift s;
  s.id = "s1";
  s.shiftNumber = "12";
  s.userName = "Aziza";
  s.startTime = core::DateTime::local(2026, 5, 4, 8, 0);
  s.netRevenue = 150000;
  return s;
}

printing::PrinterConfig printerOn(quint16 port) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Kassa";
  printer.transport = printing::TcpPrinterTransport{.host = "127.0.0.1", .port = port};
  return printer;
}

// The container is made before ws has a value, so the override reads the member when it is asked
// for, not when it is set up. It captures this, and so the till must stay where it was made. The
// API client is a null pointer in every till.
ReportTill::ReportTill(std::optional<printing::PrinterConfig> printer, bool withServer)
    : preferences(std::make_shared<Preferences>(std::make_shared<CrashSafePrefsStore>(
          [folder = dir.path()] { return std::filesystem::path(folder); }))),
      container(std::vector<Override>{
          preferencesProvider.overrideWithValue(preferences),
          timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
          apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>()),
          wsClientProvider.overrideWith([this](Ref&) { return ws; }),
      }),
      navigator(timers) {
  // Without a server ws stays null, and that is what the provider then hands out. The server
  // starts first because the client is built with its URL.
  if (withServer) {
    EXPECT_TRUE(server.start());
    ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  }
  if (printer) {
    const LocalPrinterStore store = container.read(localPrinterStoreProvider);
    // Saving is asynchronous, so the task is run to its end before the stored configuration is
    // read.
    auto saving = test_support::startTask(store.save(*printer));
    EXPECT_TRUE(test_support::waitUntil([&] { return saving->done; }));
    // Drops a configuration that may have been read before the save. The wait then lasts until a
    // dispatcher exists for the new printer, so a tap right after construction has somewhere to
    // go.
    container.invalidate(localPrinterConfigProvider);
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return container.read(localPrintDispatcherProvider) != nullptr; }));
  }
  ui_kit::AppTheme::light().applyTo(&navigator);
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  // The stretch takes the height left over and so pushes the band to the bottom of the page.
  column->addStretch(1);
  bar = makeConsumerWidget<XReportBar>(container, page);
  column->addWidget(bar);
  navigator.resize(1366, 768);
  (void)navigator.push(pageRoute(page, QStringLiteral("reports")));
  navigator.show();
  // The window has to be exposed before a test sends clicks to it or takes a screenshot.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
}

}  // namespace cashier::reports_test
