// The reports screen over the server double: the tabs, toolbar and X-report
// band of each layout and scope, the mobile header's back, the desktop's
// metric band's columns and the chosen tab across a change of layout.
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

// Runs four cases in one test, two widths by two scopes, so each pass has to undo what the one
// before it left in the fixture. The flags xReport and band say whether that part must be present;
// a part that shows where it should not fails the case as well.
TEST_F(ReportsScreenTest, EachLayoutAndScopeHasItsTabsToolbarAndXReportBand) {
  struct Case {
    const char* name;
    int width;
    bool own;
    std::vector<std::string> tabs;
    const char* toolbarKey;
    bool xReport;
    bool band;
  };
  const std::vector<Case> cases = {
      {"reports_mobile_all",
       600,
       false,
       {"Overall", "Employees", "Categories", "Products", "Orders"},
       "reports-export",
       false,
       false},
      {"reports_mobile_own",
       600,
       true,
       {"Overall", "Categories", "Products"},
       "reports-own-scope",
       false,
       false},
      {"reports_desktop_all",
       1366,
       false,
       {"Employees", "Categories", "Products", "Orders"},
       "reports-export",
       true,
       true},
      {"reports_desktop_own",
       1366,
       true,
       {"Categories", "Products"},
       "reports-own-scope-desktop",
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Work still pending from the previous case settles first. The old window then goes before
    // makeContainer runs, because its widgets were mounted over the container of that case.
    test_support::waitUntilQuiet();
    window.reset();
    server.clearRoutes();
    // The loop at the end of the case checks every recorded request, so one left over from an
    // own-sales case, with employeeId u7, would fail the next case.
    server.clearRequests();
    serveEmptyReports();
    makeContainer(true, true);
    open(c.width, c.own ? std::optional<std::string>("u7") : std::nullopt);
    EXPECT_EQ(tabNames(), c.tabs);
    EXPECT_NE(find(QString::fromUtf8(c.toolbarKey)), nullptr);
    // The export button must be there exactly when the scope is not the user's own; for the mobile
    // case of all sales this repeats the toolbar check, for the own cases it proves the absence.
    EXPECT_EQ(find(QStringLiteral("reports-export")) != nullptr, !c.own);
    if (c.own) {
      EXPECT_EQ(find<QLabel>(QString::fromUtf8(c.toolbarKey))->text(),
                QStringLiteral("Your own sales only"));
    }
    EXPECT_EQ(find(QStringLiteral("x-report-bar")) != nullptr, c.xReport);
    EXPECT_EQ(find(QStringLiteral("reports-metric-band")) != nullptr, c.band);
    EXPECT_EQ(find(QStringLiteral("reports-header")) != nullptr, !c.band) << "the mobile header";
    // Every report is asked for the own-sales range alone in that scope.
    ASSERT_TRUE(test_support::waitUntil([&] { return !server.requests().empty(); }));
    // The wait above matters: with no request recorded yet this loop would check nothing and pass.
    // In the scope of all sales the expected value is a null QString, which compares equal to an
    // empty one.
    for (const auto& request : server.requests()) {
      EXPECT_EQ(request.queryValue("employeeId"), c.own ? QStringLiteral("u7") : QString())
          << request.path.toStdString();
    }
    test_support::saveScreenshot(*window, c.name);
  }
}

TEST_F(ReportsScreenTest, TheMobileHeadersBackLeavesTheScreen) {
  serveEmptyReports();
  makeContainer();
  open(599);
  click(find(QStringLiteral("reports-back")));
  // Exactly one, so a click that reported back twice would fail too.
  EXPECT_EQ(backs, 1);
}

// The expected widths follow from gaps of 20 between cards at least 300 wide. At 984 three columns
// leave (984 - 40) / 3 = 314.67 each, while four would leave (984 - 60) / 4 = 231, too narrow. At
// 1660 all five cards fit in one row at 316. At 250 not even one card reaches 300, so a single
// column takes the whole width.
TEST_F(ReportsScreenTest, TheMetricBandFitsColumnsOfAtLeast300ToItsWidth) {
  server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, "{}"));
  makeContainer();
  const ReportRange range = *container->read(currentShiftRangeProvider);
  auto* band = makeConsumerWidget<ReportMetricBand>(*container, range);
  // A window of 1220 is shown at scale 1.
  mount(band, 1220);
  // The sizes below are plain pixels, so they hold only at scale 1; at another scale the cases
  // would mean nothing, hence the fatal assertion.
  ASSERT_DOUBLE_EQ(s(band, 1), 1.0);
  struct Case {
    int width;
    int columns;
    double cardWidth;
    int rows;
  };
  for (const Case& c : {Case{984, 3, (984 - 40) / 3.0, 2}, Case{1660, 5, (1660 - 80) / 5.0, 1},
                        Case{250, 1, 250, 5}}) {
    SCOPED_TRACE(c.width);
    // The fixed width sets the band's size apart from the window's, which stays at 1220 and so
    // keeps the scale. The new layout is read only after the event loop has settled.
    band->setFixedWidth(c.width);
    test_support::waitUntilQuiet();
    EXPECT_EQ(band->columns(), c.columns);
    const std::vector<ReportMetricCard*> cards = band->cards();
    ASSERT_EQ(cards.size(), 5U);
    std::set<int> tops;
    for (ReportMetricCard* card : cards) {
      // Widget widths are whole pixels, so a card of 314.67 can only come near it; the tolerance
      // of one pixel allows for that.
      EXPECT_NEAR(card->width(), c.cardWidth, 1.0);
      EXPECT_EQ(card->height(), 150);
      tops.insert(card->geometry().top());
    }
    // Cards of one row share a top edge, so the number of distinct tops is the number of rows:
    // five cards in three columns give two.
    EXPECT_EQ(tops.size(), static_cast<std::size_t>(c.rows));
  }
}

}  // namespace
}  // namespace cashier
