// The reports screen over the server double as the shift goes: the metric
// band's dashes, figures and retry, a closed shift's page and the chosen tab
// coming back with a new shift, and the desktop band without a print service.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/reports/presentation/report_metric_card.h"
#include "cashier/features/reports/presentation/report_sections.h"
#include "cashier/features/reports/presentation/reports_screen.h"
#include "cashier/features/reports/presentation/x_report_panel.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "cashier/features/reports/tests/reports_screen_suite.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "core/utils/money.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using reports_test::ReportsScreenTest;

// The first summary fails late and the second succeeds, which takes the band through loading,
// error and figures in one run.
TEST_F(ReportsScreenTest, TheBandShowsDashesThenFiguresAndItsRetryAsksForTheSummaryAlone) {
  int summaries = 0;
  // The first answer is held back by 300 ms of fake time, so the loading state lasts until the
  // test moves the timers and does not depend on the machine's speed.
  server.route("GET", api("/reports/summary"))
      .handle([&summaries](const test_support::PosRequest&) {
        ++summaries;
        if (summaries == 1) return PosAnswer::jsonText(500, R"({"detail":"busy"})").after(300ms);
        return PosAnswer::jsonText(200, R"({"revenue":1500000,"orderCount":42})");
      });
  for (const char* path : {"/reports/employees", "/reports/categories", "/reports/products"}) {
    server.route("GET", api(path)).answer(PosAnswer::jsonText(200, "[]"));
  }
  server.route("GET", api("/orders")).answer(reports_test::ordersPageAnswer(0, 0));
  makeContainer();
  open(1366);
  auto* band = find<ReportMetricBand>(QStringLiteral("reports-metric-band"));
  ASSERT_NE(band, nullptr);
  // Two requests having arrived means that the screen has begun loading; the summary's answer is
  // still held, so the cards can show nothing but dashes.
  ASSERT_TRUE(server.waitForRequests(2));
  for (ReportMetricCard* card : band->cards()) EXPECT_EQ(card->value(), QStringLiteral("—"));
  timers->advance(300ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return band->errorRow()->isVisible(); }));
  // A 500 shows its status and not the "busy" from the body.
  EXPECT_EQ(band->errorRow()
                ->findChild<ui_kit::ElidedLabel*>(QStringLiteral("reports-band-error-text"))
                ->text(),
            QStringLiteral("HTTP 500"));
  auto* retry = band->errorRow()->findChild<QToolButton*>(QStringLiteral("reports-band-retry"));
  EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
  for (ReportMetricCard* card : band->cards()) EXPECT_EQ(card->value(), QStringLiteral("—"));
  test_support::saveScreenshot(*window, "reports_desktop_band_error");
  // Counted before the retry and compared after it: the retry must renew the summary without
  // asking for the open tab's rows again.
  const std::size_t employeesBefore = server.requests("GET", api("/reports/employees")).size();
  click(retry);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return band->cards()[0]->value() == QString::fromStdString(core::NumExt::currency(1500000));
  }));
  EXPECT_FALSE(band->errorRow()->isVisible());
  // The order count was sent as 42. The fourth card's figure was not in the answer, so it shows 0
  // and no longer a dash.
  EXPECT_EQ(band->cards()[1]->value(), QStringLiteral("42"));
  EXPECT_EQ(band->cards()[3]->value(), QStringLiteral("0"));
  EXPECT_EQ(summaries, 2);
  EXPECT_EQ(server.requests("GET", api("/reports/employees")).size(), employeesBefore);
}

// The two layouts hold different sets of tabs, so the choice is kept by section and not by index:
// products is index 3 on mobile and index 2 on desktop.
TEST_F(ReportsScreenTest, TheChosenTabOutlivesAChangeOfLayoutWhenBothLayoutsHaveIt) {
  serveEmptyReports();
  makeContainer();
  open(800);
  EXPECT_EQ(screen->selected(), ReportSection::overall);
  EXPECT_EQ(find(QStringLiteral("reports-header"))->height(), qRound(s(screen, 64)));
  // The body's address is kept to show that crossing 768 only resizes the bars; a rebuilt tab
  // would be another widget.
  QWidget* overall = screen->body(ReportSection::overall);
  resizeTo(700);
  EXPECT_EQ(find(QStringLiteral("reports-header"))->height(), qRound(s(screen, 56)))
      << "the compact bars below 768";
  EXPECT_EQ(screen->body(ReportSection::overall), overall) << "the tabs stay as they are";
  // 1024 is the first desktop width. The desktop has no overall tab, so the choice falls to
  // employees, its tab at index 0.
  resizeTo(1024);
  ASSERT_NE(find(QStringLiteral("reports-desktop")), nullptr);
  EXPECT_EQ(screen->selected(), ReportSection::employees);
  EXPECT_EQ(screen->tabBar()->currentIndex(), 0);
  tapTab(ReportSection::products);
  resizeTo(800);
  ASSERT_NE(find(QStringLiteral("reports-mobile")), nullptr);
  EXPECT_EQ(screen->selected(), ReportSection::products);
  EXPECT_EQ(screen->tabBar()->currentIndex(), 3);
  EXPECT_TRUE(screen->body(ReportSection::products)->isVisible());
  resizeTo(1366);
  EXPECT_EQ(screen->selected(), ReportSection::products);
  EXPECT_EQ(screen->tabBar()->currentIndex(), 2);
}

// Both layouts run over a single container, so the second pass begins by closing the old window
// and setting shift "s1" again.
TEST_F(ReportsScreenTest, AClosedShiftShowsItsPageAndANewShiftBringsTheChosenTabBack) {
  serveEmptyReports();
  makeContainer();
  for (const int width : {800, 1366}) {
    SCOPED_TRACE(width);
    // The old window is dropped only when nothing is under way, and before the shift changes, so
    // it does not react to the new one.
    test_support::waitUntilQuiet();
    window.reset();
    setShift(shift());
    open(width);
    tapTab(ReportSection::products);
    setShift(std::nullopt);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return find(QStringLiteral("reports-no-shift")) != nullptr; }));
    // The tab bar is gone altogether while no shift is open, so a test must not keep a pointer to
    // it across the change.
    EXPECT_EQ(screen->tabBar(), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("reports-no-shift-title"))->text(),
              QStringLiteral("No open shift"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("reports-no-shift-line"))->text(),
              QStringLiteral("Reports are shown for the current shift. Open a shift first."));
    // The header is expected at 800 and not at 1366.
    EXPECT_EQ(find(QStringLiteral("reports-header")) != nullptr, width < 1024)
        << "back stays on the mobile layout";
    test_support::saveScreenshot(
        *window, width < 1024 ? "reports_mobile_no_shift" : "reports_desktop_no_shift");
    // Another id stands for a new shift; the returning tab bar is the sign that the screen has
    // been built again.
    setShift(shift("s2"));
    ASSERT_TRUE(test_support::waitUntil([&] { return screen->tabBar() != nullptr; }));
    EXPECT_EQ(screen->selected(), ReportSection::products);
    // The last products request is the one that counts, as the log still holds those made for
    // "s1". It shows that the restored tab loads the new shift's rows and does not keep the old
    // ones.
    ASSERT_TRUE(test_support::waitUntil([&] {
      return !server.requests("GET", api("/reports/products")).empty() &&
             server.requests("GET", api("/reports/products")).back().queryValue("sessionId") ==
                 QStringLiteral("s2");
    }));
  }
}

// The container has a client but no print service, so the band has to explain itself and stay
// inert.
TEST_F(ReportsScreenTest, TheDesktopXReportBandWithoutAPrintServiceSaysWhyAndCannotBeTapped) {
  serveEmptyReports();
  makeContainer(true, false);
  open(1366);
  auto* bar = find<XReportBar>(QStringLiteral("x-report-bar"));
  ASSERT_NE(bar, nullptr);
  // The hint may not exist on the first polls, so it is looked up anew each time and checked for
  // null before its text is read.
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* hint = bar->panel()->findChild<ui_kit::ElidedLabel*>(QStringLiteral("x-report-hint"));
    return hint != nullptr && hint->text() == QStringLiteral("Printer not connected");
  }));
  EXPECT_FALSE(bar->panel()->cell()->enabledTap());
  // The click is made although the cell is disabled, and the wait after it gives any work it might
  // have started time to show.
  click(bar->panel()->cell());
  test_support::waitUntilQuiet();
  EXPECT_TRUE(printer->direct.empty());
}

}  // namespace
}  // namespace cashier
