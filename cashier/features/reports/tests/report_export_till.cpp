/*
 * Builds the till the export tests run on: provider overrides, container, signed-in user and a
 * shown window with one empty page. startTill() comes first, because connectWs() and signIn() use
 * the client and container it creates. The navigator and the WebSocket client share the same
 * virtual timers, so a test moves both by advancing time.
 */
#include "cashier/features/reports/tests/report_export_fixture.h"

#include <utility>

#include <QTest>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;

namespace cashier {

namespace {

printing::PrinterConfig printerOn(quint16 port) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Kassa";
  printer.transport = printing::TcpPrinterTransport{.host = "127.0.0.1", .port = port};
  return printer;
}

}  // namespace

void ReportExportTest::startTill(TillSetup setup) {
  auto overrides = baseOverrides(setup.api ? client : nullptr);
  if (setup.ws) {
    ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  }
  // With `setup.ws` false and no client from an earlier till, the provider yields null, which is
  // how a till without the server link is made.
  overrides.push_back(wsClientProvider.overrideWith([this](Ref&) { return ws; }));
  overrides.push_back(settingsFileDialogsProvider.overrideWithValue(
      SettingsFileDialogsFor([this](QWidget*) { return dialogs; })));
  container.emplace(std::move(overrides));
  if (setup.printerPort) {
    const LocalPrinterStore store = container->read(localPrinterStoreProvider);
    test_support::finishTask(store.save(printerOn(*setup.printerPort)));
    // A configuration read before the save would lack the printer, so it is dropped and read anew;
    // the wait ends once a dispatcher exists.
    container->invalidate(localPrinterConfigProvider);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return container->read(localPrintDispatcherProvider) != nullptr; }));
  }
  signIn({kReportExport});
  navigator = std::make_unique<Navigator>(timers);
  ui_kit::AppTheme::light().applyTo(navigator.get());
  navigator->setAutoFillBackground(true);
  navigator->resize(1366, 768);
  (void)navigator->push(pageRoute(new QWidget, QStringLiteral("reports")));
  navigator->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
}

void ReportExportTest::connectWs() {
  // Counted before connecting, so the wait below is for a frame sent by this connection. The pong
  // is pushed after that frame, and only then is the connected state awaited.
  const std::size_t frames = server.wsFrames().size();
  ws->connect();
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(frames + 1));
  server.pushType("pong");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return ws->state().status == WsConnectionStatus::connected; }));
}

void ReportExportTest::signIn(std::vector<std::string> permissions) {
  core::User user;
  user.id = "e1";
  user.name = "Aziza";
  user.permissions = core::List<std::string>(std::move(permissions));
  container->read(currentUserProvider.notifier()).setUser(user);
}

}  // namespace cashier
