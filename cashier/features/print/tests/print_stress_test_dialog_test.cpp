// The stress dialog driven by taps: through the real print service to a
// printer on the loopback, and over a port of its own for the run rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/print/presentation/print_stress_test_dialog.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/json_instances.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

QString textOf(QWidget* root, const char* key) {
  auto* label = root->findChild<QLabel*>(QString::fromUtf8(key));
  return label != nullptr ? label->text() : QString();
}

void tap(QWidget* root, const char* key) {
  auto* button = root->findChild<QWidget*>(QString::fromUtf8(key));
  ASSERT_NE(button, nullptr) << key;
  QTest::mouseClick(button, Qt::LeftButton);
}

void fill(QWidget* root, const char* key, const QString& text) {
  auto* edit = root->findChild<QLineEdit*>(QString::fromUtf8(key));
  ASSERT_NE(edit, nullptr) << key;
  edit->setText(text);
}

void showTiles(QWidget* dialog) {
  auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("stress_scroll"));
  ASSERT_NE(scroll, nullptr);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

// A till with its own printer and no server link, the dialog opened over it.
class StressTill {
 public:
  explicit StressTill(std::optional<printing::PrinterConfig> printer)
      : preferences(std::make_shared<Preferences>(std::make_shared<CrashSafePrefsStore>(
            [folder = dir.path()] { return std::filesystem::path(folder); }))),
        container(std::vector<Override>{
            preferencesProvider.overrideWithValue(preferences),
            timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
            apiClientProvider.overrideWithValue(std::shared_ptr<ApiClient>()),
            wsClientProvider.overrideWith([](Ref&) { return std::shared_ptr<WsClient>(); }),
        }),
        navigator(timers) {
    if (printer) {
      const LocalPrinterStore store = container.read(localPrinterStoreProvider);
      auto saving = test_support::startTask(store.save(*printer));
      EXPECT_TRUE(test_support::waitUntil([&] { return saving->done; }));
      container.invalidate(localPrinterConfigProvider);
      EXPECT_TRUE(test_support::waitUntil(
          [&] { return container.read(localPrintDispatcherProvider) != nullptr; }));
    }
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.resize(1366, 768);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("settings")));
    navigator.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    showCashierPrintStressTestDialog(navigator.top()->content(), container);
    EXPECT_TRUE(test_support::waitUntil([&] {
      wrapper = navigator.findChild<CashierPrintStressTestDialog*>();
      return wrapper != nullptr;
    }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences;
  ProviderContainer container;
  Navigator navigator;
  CashierPrintStressTestDialog* wrapper = nullptr;
};

printing::PrinterConfig printerOn(quint16 port) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Kassa";
  printer.transport = printing::TcpPrinterTransport{.host = "127.0.0.1", .port = port};
  return printer;
}

TEST(PrintStressTestDialog, ARunReachesThePrinterNumberedAndStampedAndEveryTileTurnsGreen) {
  test_support::LoopbackPrinter printer;
  StressTill till(printerOn(printer.port()));
  PrintStressTestDialog* dialog = till.wrapper->dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textOf(dialog, "stress_title"), QStringLiteral("Printer stress-test"));

  struct Bad {
    const char* count;
    const char* interval;
    const char* error;
  };
  for (const Bad& bad : {Bad{"0", "1000", "Chek soni 1..500 oralig'ida bo'lsin"},
                         Bad{"501", "1000", "Chek soni 1..500 oralig'ida bo'lsin"},
                         Bad{"", "1000", "Chek soni 1..500 oralig'ida bo'lsin"},
                         Bad{"3", "60001", "Interval 0..60000 ms oralig'ida bo'lsin"},
                         Bad{"3", "", "Interval 0..60000 ms oralig'ida bo'lsin"}}) {
    SCOPED_TRACE(std::string(bad.count) + " " + bad.interval);
    fill(dialog, "stress_count", QString::fromUtf8(bad.count));
    fill(dialog, "stress_interval", QString::fromUtf8(bad.interval));
    tap(dialog, "stress_start");
    EXPECT_EQ(textOf(dialog, "stress_error"), QString::fromUtf8(bad.error));
  }
  EXPECT_TRUE(dialog->jobIds().empty()) << "nothing was sent";

  fill(dialog, "stress_count", QStringLiteral("3"));
  fill(dialog, "stress_interval", QStringLiteral("0"));
  tap(dialog, "stress_start");
  EXPECT_TRUE(textOf(dialog, "stress_error").isEmpty());
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 1 / 3"))
      << "the first goes at once";
  till.timers->advance(1ms);
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 2 / 3"));
  till.timers->advance(1ms);
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 3 / 3"));
  EXPECT_EQ(dialog->jobIds(), (std::vector<std::string>{"stress-1-1", "stress-1-2", "stress-1-3"}));

  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(10ms);  // the dispatcher's own timers
    const auto s = dialog->statuses();
    return std::all_of(s.begin(), s.end(), [](const auto& v) { return v == "completed"; });
  }));
  EXPECT_EQ(textOf(dialog, "stress_chip_completed"), QStringLiteral("Chiqdi: 3"));
  EXPECT_EQ(textOf(dialog, "stress_chip_pending"), QStringLiteral("Kutilmoqda: 0"));
  EXPECT_EQ(textOf(dialog, "stress_chip_queued"), QStringLiteral("Navbatda: 0"));
  ASSERT_TRUE(test_support::waitUntil([&] { return printer.connectionCount() == 3; }));
  const auto third = test_support::decodeEscPos(printer.bytesOf(2)).textLines();
  EXPECT_NE(std::find(third.begin(), third.end(), "#3 / 3"), third.end());
  EXPECT_NE(std::find(third.begin(), third.end(), "Stress test cheki"), third.end());
  showTiles(dialog);
  test_support::saveScreenshot(till.navigator, "print_stress_test_done");

  tap(dialog, "stress_stop");
  EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("stress_start")), nullptr);
  tap(dialog, "stress_close");
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return till.navigator.findChild<CashierPrintStressTestDialog*>() == nullptr; }));
}

TEST(PrintStressTestDialog, FiveHundredJobsAtNoIntervalThroughTheNoOpPrinterEndGreen) {
  printing::PrinterConfig noop;
  noop.id = "noop";
  noop.name = "Sinov";
  StressTill till(noop);
  PrintStressTestDialog* dialog = till.wrapper->dialog();
  ASSERT_NE(dialog, nullptr);
  fill(dialog, "stress_count", QStringLiteral("500"));
  fill(dialog, "stress_interval", QStringLiteral("0"));
  tap(dialog, "stress_start");
  till.timers->advance(499ms);
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 500 / 500"));
  ASSERT_TRUE(test_support::waitUntil(
      [&] {
        // Each job takes a turn of the loop and a tick of the dispatcher.
        for (int i = 0; i < 50; ++i) {
          till.timers->advance(1ms);
          QCoreApplication::processEvents();
        }
        return textOf(dialog, "stress_chip_completed") == QStringLiteral("Chiqdi: 500");
      },
      60s))
      << textOf(dialog, "stress_chip_completed").toStdString() << " "
      << textOf(dialog, "stress_chip_failed").toStdString();
  EXPECT_EQ(textOf(dialog, "stress_chip_failed"), QStringLiteral("Xato: 0"));
  showTiles(dialog);
  test_support::saveScreenshot(till.navigator, "print_stress_test_500");
}

TEST(PrintStressTestDialog, WithoutAPrintPathOnlyTheNoteIsShown) {
  StressTill till(std::nullopt);
  EXPECT_EQ(till.wrapper->dialog(), nullptr);
  EXPECT_EQ(textOf(till.wrapper, "stress_unavailable"),
            QStringLiteral("Chop etish yo'li mavjud emas: na lokal printer sozlangan, na server "
                           "bilan ulanish bor."));
}

TEST(PrintStressTestDialog, ASecondRunIgnoresTheFirstsLateResultsAndAMissingStatusIsAFailure) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  StreamController<core::SharedJsonObject> results;
  std::vector<std::string> sent;
  PrintStressTestPort port;
  port.send = [&sent](printing::PrintJob job) {
    sent.push_back(job.id);
    return job.id;
  };
  port.results = results.stream();
  PrintStressTestDialog dialog(std::move(port), timers);
  dialog.resize(520, 700);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(textOf(&dialog, "stress_chip_queued"), QString()) << "no queue to show";

  fill(&dialog, "stress_count", QStringLiteral("1"));
  tap(&dialog, "stress_start");
  EXPECT_EQ(sent, std::vector<std::string>{"stress-1-1"});
  EXPECT_EQ(timers->activeCount(), 0u) << "one job starts no timer";
  tap(&dialog, "stress_stop");

  fill(&dialog, "stress_count", QStringLiteral("2"));
  tap(&dialog, "stress_start");
  EXPECT_EQ(dialog.jobIds(), (std::vector<std::string>{"stress-2-1", "stress-2-2"}));
  const auto result = [&](nlohmann::ordered_json m) {
    results.add(std::make_shared<const nlohmann::ordered_json>(std::move(m)));
  };
  result({{"jobId", "stress-1-1"}, {"status", "completed"}});
  result({{"jobId", "stress-2-1"}});
  EXPECT_EQ(dialog.statuses(), (std::vector<std::string>{"unknown", ""}));
  EXPECT_EQ(textOf(&dialog, "stress_chip_failed"), QStringLiteral("Xato: 1"));
  EXPECT_EQ(textOf(&dialog, "stress_chip_completed"), QStringLiteral("Chiqdi: 0"));
  result({{"jobId", "stress-2-1"}, {"status", "stale"}});
  EXPECT_EQ(textOf(&dialog, "stress_chip_stale"), QStringLiteral("Eskirgan: 1"));
  EXPECT_EQ(textOf(&dialog, "stress_chip_failed"), QStringLiteral("Xato: 0"));
}

}  // namespace
}  // namespace cashier
