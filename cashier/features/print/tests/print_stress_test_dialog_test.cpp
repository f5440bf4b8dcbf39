// The stress dialog driven by taps: through the real print service to a
// printer on the loopback, to the no-op printer, and without a print path.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "cashier/features/print/presentation/print_stress_test_dialog.h"
#include "cashier/features/print/tests/print_stress_till.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/loopback_printer.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using print_test::fill;
using print_test::showTiles;
using print_test::StressTill;
using print_test::tap;
using print_test::textOf;

// The host is fixed to the loopback, so only the port ties this config to the LoopbackPrinter that
// a test opened before it.
printing::PrinterConfig printerOn(quint16 port) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Kassa";
  printer.transport = printing::TcpPrinterTransport{.host = "127.0.0.1", .port = port};
  return printer;
}

// The order matters: refused inputs come first, then a run of three, then stop and close. The five
// refused taps use up no run number, which is why the ids of the accepted run still begin with
// stress-1.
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
  // The values sit just outside each range: 0 and 501 around 1..500, and 60001 above 60000. An
  // empty field gets the same message as a number out of range, so it is not read as 0, which
  // would be a valid interval.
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
  // Checked after all the refused taps together, so a single job started by one of them would show
  // here.
  EXPECT_TRUE(dialog->jobIds().empty()) << "nothing was sent";

  fill(dialog, "stress_count", QStringLiteral("3"));
  fill(dialog, "stress_interval", QStringLiteral("0"));
  tap(dialog, "stress_start");
  EXPECT_TRUE(textOf(dialog, "stress_error").isEmpty());
  // No virtual time has passed since the tap, so the first job is sent by the tap itself and not
  // by a timer.
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 1 / 3"))
      << "the first goes at once";
  // Even at interval 0 the jobs are spaced by the timer: each 1 ms step releases one more, so
  // three jobs need the tap and two steps.
  till.timers->advance(1ms);
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 2 / 3"));
  till.timers->advance(1ms);
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 3 / 3"));
  // An id is made of the run's number and the job's number within the run, both counted from 1.
  EXPECT_EQ(dialog->jobIds(), (std::vector<std::string>{"stress-1-1", "stress-1-2", "stress-1-3"}));

  // The socket runs in real time but the dispatcher's timers run on the fake clock, so the
  // condition itself moves that clock at each poll. Without the advance the timers would never
  // come due and the wait would run out.
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(10ms);  // the dispatcher's own timers
    const auto s = dialog->statuses();
    return std::all_of(s.begin(), s.end(), [](const auto& v) { return v == "completed"; });
  }));
  EXPECT_EQ(textOf(dialog, "stress_chip_completed"), QStringLiteral("Chiqdi: 3"));
  EXPECT_EQ(textOf(dialog, "stress_chip_pending"), QStringLiteral("Kutilmoqda: 0"));
  EXPECT_EQ(textOf(dialog, "stress_chip_queued"), QStringLiteral("Navbatda: 0"));
  // Each job opens a connection of its own, so three jobs make three. They are numbered from 0, so
  // bytesOf(2) below is the third receipt, the one that carries "#3 / 3".
  ASSERT_TRUE(test_support::waitUntil([&] { return printer.connectionCount() == 3; }));
  const auto third = test_support::decodeEscPos(printer.bytesOf(2)).textLines();
  EXPECT_NE(std::find(third.begin(), third.end(), "#3 / 3"), third.end());
  EXPECT_NE(std::find(third.begin(), third.end(), "Stress test cheki"), third.end());
  showTiles(dialog);
  test_support::saveScreenshot(till.navigator, "print_stress_test_done");

  // Stop is still there after the run has completed, and tapping it brings the start button back.
  tap(dialog, "stress_stop");
  EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("stress_start")), nullptr);
  tap(dialog, "stress_close");
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return till.navigator.findChild<CashierPrintStressTestDialog*>() == nullptr; }));
}

// The largest count the dialog accepts, with no pause between jobs. It shows that sending, the
// queue and the tiles keep up, and that no job is lost or failed.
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
  // The tap sends job 1 and each millisecond sends one more, so 499 ms bring the count to 1 + 499
  // = 500.
  till.timers->advance(499ms);
  EXPECT_EQ(textOf(dialog, "stress_chip_sent"), QStringLiteral("Yuborildi: 500 / 500"));
  // One poll does 50 rounds of a tick and a turn of the event loop, so 500 jobs need far fewer
  // polls than with one round each. The limit is raised to 60 s for the same reason, and the
  // chips' texts are printed if it runs out.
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

// With no printer and no server link the wrapper still opens, but it holds no inner dialog. The
// pointer from dialog() must therefore be checked before use.
TEST(PrintStressTestDialog, WithoutAPrintPathOnlyTheNoteIsShown) {
  StressTill till(std::nullopt);
  EXPECT_EQ(till.wrapper->dialog(), nullptr);
  EXPECT_EQ(textOf(till.wrapper, "stress_unavailable"),
            QStringLiteral("Chop etish yo'li mavjud emas: na lokal printer sozlangan, na server "
                           "bilan ulanish bor."));
}

}  // namespace
}  // namespace cashier
