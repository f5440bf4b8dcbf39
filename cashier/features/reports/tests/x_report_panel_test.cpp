// The X-report band over a real till: why it cannot print, and a tap that
// sends the report to the till's own printer on the loopback or, without one,
// to the server double's WebSocket, saying so at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/reports/presentation/x_report_panel.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/loopback_printer.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

core::Shift openShift() {
  core::Shift s;
  s.id = "s1";
  s.shiftNumber = "12";
  s.userName = "Aziza";
  s.startTime = core::DateTime::local(2026, 5, 4, 8, 0);
  s.netRevenue = 150000;
  return s;
}

// A till with the band at the bottom of its one page: its own printer when
// given, the server double's WebSocket when asked for.
class ReportTill {
 public:
  ReportTill(std::optional<printing::PrinterConfig> printer, bool withServer)
      : preferences(std::make_shared<Preferences>(std::make_shared<CrashSafePrefsStore>(
            [folder = dir.path()] { return std::filesystem::path(folder); }))),
        container(std::vector<Override>{
            preferencesProvider.overrideWithValue(preferences),
            timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
            apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>()),
            wsClientProvider.overrideWith([this](Ref&) { return ws; }),
        }),
        navigator(timers) {
    if (withServer) {
      EXPECT_TRUE(server.start());
      ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
    }
    if (printer) {
      const LocalPrinterStore store = container.read(localPrinterStoreProvider);
      auto saving = test_support::startTask(store.save(*printer));
      EXPECT_TRUE(test_support::waitUntil([&] { return saving->done; }));
      container.invalidate(localPrinterConfigProvider);
      EXPECT_TRUE(test_support::waitUntil(
          [&] { return container.read(localPrintDispatcherProvider) != nullptr; }));
    }
    ui_kit::AppTheme::light().applyTo(&navigator);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    bar = makeConsumerWidget<XReportBar>(container, page);
    column->addWidget(bar);
    navigator.resize(1366, 768);
    (void)navigator.push(pageRoute(page, QStringLiteral("reports")));
    navigator.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  ~ReportTill() { test_support::waitUntilQuiet(); }

  void connect() {
    const std::size_t frames = server.wsFrames().size();
    ws->connect();
    timers->advance(0ms);
    ASSERT_TRUE(server.waitForWsFrames(frames + 1));
    server.pushType("pong");
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return ws->state().status == WsConnectionStatus::connected; }));
  }

  // Waits for the band to show `hint` (a render follows a change one turn later).
  bool shows(const QString& hint) {
    return test_support::waitUntil([&] { return hintText() == hint; });
  }

  [[nodiscard]] QString hintText() const {
    auto* hint = bar->panel()->findChild<ui_kit::ElidedLabel*>(QStringLiteral("x-report-hint"));
    return hint != nullptr ? hint->text() : QString();
  }

  [[nodiscard]] QString snack() const {
    QWidget* shown = navigator.messageBars().current();
    if (shown == nullptr) return {};
    const auto labels = shown->findChildren<QLabel*>();
    return labels.empty() ? QString() : labels.front()->text();
  }

  void tapPrint() {
    XReportPrintCell* cell = bar->panel()->cell();
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
  }

  // The "print.requested" payloads the double received.
  [[nodiscard]] std::vector<nlohmann::json> requested() const {
    std::vector<nlohmann::json> jobs;
    for (const auto& frame : server.wsFrames()) {
      const auto message = nlohmann::json::parse(frame.data.toStdString(), nullptr, false);
      if (message.is_object() && message.value("type", "") == "print.requested") {
        jobs.push_back(message["payload"]);
      }
    }
    return jobs;
  }

  test_support::TempDir dir;
  test_support::FakeClock clock{core::DateTime::local(2026, 5, 4, 14, 30)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<WsClient> ws;
  ProviderContainer container;
  Navigator navigator;
  XReportBar* bar = nullptr;
};

printing::PrinterConfig printerOn(quint16 port) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Kassa";
  printer.transport = printing::TcpPrinterTransport{.host = "127.0.0.1", .port = port};
  return printer;
}

TEST(XReportPanel, SaysWhyItCannotPrintAndTakesNoTapThen) {
  ReportTill till(std::nullopt, false);
  ASSERT_TRUE(till.shows(QStringLiteral("No open shift")));
  EXPECT_FALSE(till.bar->panel()->cell()->enabledTap());
  till.tapPrint();
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(till.snack().isEmpty());
  test_support::saveScreenshot(till.navigator, "x_report_panel_no_shift");

  till.container.read(currentShiftProvider.notifier()).setState(openShift());
  ASSERT_TRUE(till.shows(QStringLiteral("Printer not connected")));
  EXPECT_FALSE(till.bar->panel()->cell()->enabledTap());
  EXPECT_EQ(till.bar->panel()->cell()->label(), QStringLiteral("Print X-report"));
  till.tapPrint();
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(till.snack().isEmpty());

  till.container.read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  ASSERT_TRUE(till.shows(QStringLiteral("Принтер уланмаган")));
  EXPECT_EQ(till.bar->panel()->cell()->label(), QStringLiteral("X-ҳисоботни чоп этиш"));
}

TEST(XReportPanel, TheBandIsNinePercentOfTheWindowHeldBetween76And96) {
  ReportTill till(std::nullopt, false);
  for (const auto& [height, band] :
       {std::pair{768, 76}, std::pair{1000, 90}, std::pair{1080, 96}}) {
    SCOPED_TRACE(height);
    till.navigator.resize(1366, height);
    EXPECT_TRUE(test_support::waitUntil([&] { return till.bar->panel()->height() == band; }));
  }
  till.navigator.resize(1920, 1080);
  till.container.read(localeProvider.notifier()).setState(AppLocale{"ru", std::nullopt});
  ASSERT_TRUE(till.shows(QStringLiteral("Смена не открыта")));
  EXPECT_TRUE(test_support::waitUntil([&] { return till.bar->panel()->height() == 96; }));
  test_support::saveScreenshot(till.navigator, "x_report_panel_1080_ru");
}

TEST(XReportPanel, ATapPrintsOnTheTillsOwnPrinterAndSaysSoInTheInterfaceLanguage) {
  test_support::LoopbackPrinter printer;
  ReportTill till(printerOn(printer.port()), false);
  till.container.read(localeProvider.notifier()).setState(AppLocale{"uz", std::nullopt});
  till.container.read(currentShiftProvider.notifier()).setState(openShift());
  ASSERT_TRUE(till.shows(QStringLiteral(
      "Smena YOPILMAYDI — oraliq holat chop etiladi. Kassadagi haqiqiy naqd sanalmaydi.")));
  EXPECT_TRUE(till.bar->panel()->cell()->enabledTap());
  test_support::saveScreenshot(till.navigator, "x_report_panel_ready");

  till.tapPrint();
  EXPECT_EQ(till.snack(), QStringLiteral("X-hisobot printerga yuborildi")) << "said at once";
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(10ms);  // the dispatcher's own timers
    return printer.connectionCount() >= 1;
  }));
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(10ms);
    const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
    return std::find(lines.begin(), lines.end(), "SMENA YOPILMADI.") != lines.end();
  }));
  const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "X-HISOBOT"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "X-HISOBOT (ORALIQ)"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Printed: 04.05.2026 14:30"), lines.end())
      << "the receipt language is the interface's, not English";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Chop etildi: 04.05.2026 14:30"), lines.end());
}

TEST(XReportPanel, WithoutAPrinterEachTapSendsANewJobToTheServer) {
  ReportTill till(std::nullopt, true);
  till.connect();
  till.container.read(localeProvider.notifier()).setState(AppLocale{"ru", std::nullopt});
  till.container.read(currentShiftProvider.notifier()).setState(openShift());
  ASSERT_TRUE(till.shows(QStringLiteral(
      "Смена НЕ ЗАКРЫВАЕТСЯ — печатается промежуточное состояние. Фактическая наличность в "
      "кассе не пересчитывается.")));

  till.tapPrint();
  EXPECT_EQ(till.snack(), QStringLiteral("X-отчёт отправлен на принтер"));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  till.tapPrint();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.requested().size() >= 2; }));
  const auto jobs = till.requested();
  std::set<std::string> ids;
  for (const auto& job : jobs) {
    EXPECT_EQ(job.value("requestedBy", ""), "x-report");
    EXPECT_EQ(job.value("type", ""), "report");
    EXPECT_FALSE(job.contains("targetPrinterId"));
    EXPECT_FALSE(job.contains("openCashDrawer"));
    EXPECT_EQ(job["payload"].value("title", ""), "X-ОТЧЁТ");
    ids.insert(job.value("id", ""));
  }
  EXPECT_EQ(ids.size(), 2U) << "two presses, two ids";
}

}  // namespace
}  // namespace cashier
