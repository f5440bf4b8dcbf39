// The X-report band over a real till: why it cannot print, in the interface
// language, and its height in the window.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/features/reports/tests/x_report_till.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using reports_test::openShift;
using reports_test::ReportTill;

// The till has neither a printer nor a server, so at first two reasons apply at once and the
// missing shift is the one shown. Opening a shift uncovers the second, the printer. The locale
// then changes with no other state touched, which proves that the shown texts follow it.
TEST(XReportPanel, SaysWhyItCannotPrintAndTakesNoTapThen) {
  ReportTill till(std::nullopt, false);
  ASSERT_TRUE(till.shows(QStringLiteral("No open shift")));
  EXPECT_FALSE(till.bar->panel()->cell()->enabledTap());
  till.tapPrint();
  // An absent message can be checked only after it has had time to appear, so the pending work and
  // animations run out first.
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

// Nine percent of 768 is 69.12, below the lower bound, so the band is 76. For 1000 it is 90,
// between the bounds, and for 1080 it is 97.2, cut to 96.
TEST(XReportPanel, TheBandIsNinePercentOfTheWindowHeldBetween76And96) {
  ReportTill till(std::nullopt, false);
  for (const auto& [height, band] :
       {std::pair{768, 76}, std::pair{1000, 90}, std::pair{1080, 96}}) {
    SCOPED_TRACE(height);
    till.navigator.resize(1366, height);
    // The band takes its new height some time after the resize, so the check polls instead of
    // reading it at once.
    EXPECT_TRUE(test_support::waitUntil([&] { return till.bar->panel()->height() == band; }));
  }
  till.navigator.resize(1920, 1080);
  till.container.read(localeProvider.notifier()).setState(AppLocale{"ru", std::nullopt});
  ASSERT_TRUE(till.shows(QStringLiteral("Смена не открыта")));
  // The height must stay at its upper bound with the Russian texts as well.
  EXPECT_TRUE(test_support::waitUntil([&] { return till.bar->panel()->height() == 96; }));
  test_support::saveScreenshot(till.navigator, "x_report_panel_1080_ru");
}

}  // namespace
}  // namespace cashier
