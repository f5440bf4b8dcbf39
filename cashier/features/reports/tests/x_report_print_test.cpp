// A tap of the X-report band over a real till with its own printer: the
// report goes to the printer on the loopback, saying so at once in the
// interface language.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/features/reports/tests/x_report_till.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/esc_pos_decoder.h"
#include "test_support/loopback_printer.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using reports_test::openShift;
using reports_test::printerOn;
using reports_test::ReportTill;

// The printer is made before the till because the till's configuration needs its port, and so it
// also outlives the till. No server is started, which leaves the local printer as the only way out
// for the job.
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
  // Read straight after the tap, before the fake timers are advanced: the message must not wait
  // for the printer to answer.
  EXPECT_EQ(till.snack(), QStringLiteral("X-hisobot printerga yuborildi")) << "said at once";
  // The till's timers are fake and move only when advanced, while the socket is real. Each poll
  // therefore steps the timers by 10 ms and then looks at the printer. The connection is awaited
  // first, since bytesOf(0) below reads the first one.
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(10ms);  // the dispatcher's own timers
    return printer.connectionCount() >= 1;
  }));
  // The report may arrive in pieces, so all bytes received so far are decoded anew on each poll
  // until this line is among them.
  ASSERT_TRUE(test_support::waitUntil([&] {
    till.timers->advance(10ms);
    const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
    return std::find(lines.begin(), lines.end(), "SMENA YOPILMADI.") != lines.end();
  }));
  const auto lines = test_support::decodeEscPos(printer.bytesOf(0)).textLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "X-HISOBOT"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "X-HISOBOT (ORALIQ)"), lines.end());
  // The till's clock is set to 4 May 2026, 14:30, hence the time in both lines. They differ only
  // in language, so the pair shows that the Uzbek label replaced the English one.
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Printed: 04.05.2026 14:30"), lines.end())
      << "the receipt language is the interface's, not English";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Chop etildi: 04.05.2026 14:30"), lines.end());
}

}  // namespace
}  // namespace cashier
