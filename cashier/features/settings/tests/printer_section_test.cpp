// The printer card over the real print service: test prints to a TCP printer
// on the loopback printer, the bar without a print service, and the long
// press that opens the stress test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QLabel>
#include <QTest>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/print/domain/receipt_strings.h"
#include "cashier/features/print/presentation/print_stress_test_dialog.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/presentation/page/printer_section.h"
#include "cashier/features/settings/tests/printer_section_parts.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using settings_test::tcpPrinter;
using settings_test::textOf;

// Gives an empty text both when no bar is showing and when the bar has no label, so callers can
// compare without a null check.
QString barText(const SettingsPageTill& till) {
  QWidget* bar = till.navigator->messageBars().current();
  if (bar == nullptr) return {};
  auto* label = bar->findChild<QLabel*>();
  return label != nullptr ? label->text() : QString();
}

TEST(PrinterSection, WithoutAPrintServiceATestPrintShowsTheRedBarAndAsksNothing) {
  SettingsPageTill till;
  EXPECT_EQ(textOf(till, "settings-printer-status"), QStringLiteral("Not configured"));
  EXPECT_FALSE(till.find(QStringLiteral("settings-printer-clear"))->isVisible());
  till.tap(QStringLiteral("settings-test-print"));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return barText(till) == QStringLiteral("WS connection not ready yet"); }));
  // The last-job line staying hidden shows that no job was recorded for the refused print.
  EXPECT_FALSE(till.find(QStringLiteral("settings-last-job"))->isVisible());
}

// Follows a print from the tap to the bytes at the loopback printer, then prints again to see the
// shown id replaced.
TEST(PrinterSection, TwoTestPrintsReachTheLocalPrinterAndTheLastJobShowsTheSecondId) {
  test_support::LoopbackPrinter printer;
  SettingsPageTill till({.printer = tcpPrinter(printer.port())});
  ASSERT_TRUE(test_support::waitUntil([&] {
    return textOf(till, "settings-printer-status") ==
           QStringLiteral("Kassa · TCP 127.0.0.1:%1 · 80mm").arg(printer.port());
  }));
  // The dispatcher can become available later than the status text, so it is awaited separately
  // before the tap.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.container->read(localPrintDispatcherProvider) != nullptr; }));
  auto* section = till.find<PrinterSection>(QStringLiteral("PrinterSection"));
  till.tap(QStringLiteral("settings-test-print"));
  // An ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(test_support::waitUntil([&] { return section->lastJobId().has_value(); }));
  const std::string first = *section->lastJobId();
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return barText(till) == QStringLiteral("Test print requested"); }));
  // The till runs on fake timers, so each poll moves them by 10 ms; with waiting alone the
  // dispatcher's timers would not fire.
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(std::chrono::milliseconds(10));  // the dispatcher's own timers
    return printer.connectionCount() == 1 && !printer.bytesOf(0).empty();
  }));
  // The first bytes may be just part of the receipt, so the whole buffer is decoded again on each
  // poll until the body line is complete.
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(std::chrono::milliseconds(10));
    const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
    return std::find(lines.begin(), lines.end(), "This is a test print.") != lines.end();
  }));
  // The date label, a blank and the local time as the wire writes it.
  const std::string stamp =
      ReceiptStrings{}.date() + " " + till.clock.now().toLocal().toIso8601().substr(0, 11);
  // The stamp keeps the first 11 characters of the ISO time, the date and the T, as in
  // "2024-05-01T", so the time of day is not compared.
  const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(),
                   [&](const std::string& line) { return line.find(stamp) != std::string::npos; }),
      lines.end())
      << stamp;

  till.tap(QStringLiteral("settings-test-print"));
  // The second id is recognised by being different from the saved first one; a check for any value
  // would pass at once.
  ASSERT_TRUE(test_support::waitUntil([&] { return section->lastJobId() != first; }));
  // The label shortens the id to its first 8 characters and an ellipsis.
  EXPECT_EQ(textOf(till, "settings-last-job"),
            QStringLiteral("Last job: ") +
                QString::fromStdString(section->lastJobId()->substr(0, 8)) + QStringLiteral("…"));
  test_support::saveScreenshot(till.window, "settings_printer_card");
}

TEST(PrinterSection, ALongPressOpensTheStressTestInsteadOfPrinting) {
  SettingsPageTill till;
  auto* button = till.find(QStringLiteral("settings-test-print"));
  // Pressed without a release, because the dialog has to open while the button is still held.
  QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return till.window.findChild<CashierPrintStressTestDialog*>() != nullptr; }));
  // Releasing after the long press must not count as a click, which would start a test print.
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
  // Lets the page settle first, so that a bar that was on its way would be seen by the check
  // below.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(barText(till).isEmpty()) << "no test print was tried";
}

}  // namespace
}  // namespace cashier
