// The reports screen over the server double: the tabs, toolbar and X-report
// band of each layout and scope, the desktop's metric band, the chosen tab
// across a change of layout and of the shift, and the screen in demo mode.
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

#include <nlohmann/json.hpp>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/reports/presentation/report_metric_card.h"
#include "cashier/features/reports/presentation/report_sections.h"
#include "cashier/features/reports/presentation/reports_screen.h"
#include "cashier/features/reports/presentation/x_report_panel.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "cashier/features/reports/tests/reports_screen_fixture.h"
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

class ReportsScreenTest : public reports_test::ReportsTest {
 protected:
  ReportsScreen* open(int width, std::optional<std::string> own = std::nullopt) {
    screen = makeConsumerWidget<ReportsScreen>(
        *container, [this] { ++backs; }, std::move(own));
    mount(screen, width);
    test_support::waitUntilQuiet();
    return screen;
  }

  [[nodiscard]] std::vector<std::string> tabNames() const {
    std::vector<std::string> names;
    if (screen->tabBar() == nullptr) return names;
    for (ReportSection section : screen->tabBar()->sections()) {
      names.push_back(screen->tabBar()->tab(section)->text().toStdString());
    }
    return names;
  }

  void tapTab(ReportSection section) {
    ASSERT_NE(screen->tabBar(), nullptr);
    click(screen->tabBar()->tab(section));
  }

  ReportsScreen* screen = nullptr;
  int backs = 0;
};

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
    test_support::waitUntilQuiet();
    window.reset();
    server.clearRoutes();
    server.clearRequests();
    serveEmptyReports();
    makeContainer(true, true);
    open(c.width, c.own ? std::optional<std::string>("u7") : std::nullopt);
    EXPECT_EQ(tabNames(), c.tabs);
    EXPECT_NE(find(QString::fromUtf8(c.toolbarKey)), nullptr);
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
  EXPECT_EQ(backs, 1);
}

TEST_F(ReportsScreenTest, TheMetricBandFitsColumnsOfAtLeast300ToItsWidth) {
  server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, "{}"));
  makeContainer();
  const ReportRange range = *container->read(currentShiftRangeProvider);
  auto* band = makeConsumerWidget<ReportMetricBand>(*container, range);
  // A window of 1220 is shown at scale 1.
  mount(band, 1220);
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
    band->setFixedWidth(c.width);
    test_support::waitUntilQuiet();
    EXPECT_EQ(band->columns(), c.columns);
    const std::vector<ReportMetricCard*> cards = band->cards();
    ASSERT_EQ(cards.size(), 5U);
    std::set<int> tops;
    for (ReportMetricCard* card : cards) {
      EXPECT_NEAR(card->width(), c.cardWidth, 1.0);
      EXPECT_EQ(card->height(), 150);
      tops.insert(card->geometry().top());
    }
    EXPECT_EQ(tops.size(), static_cast<std::size_t>(c.rows));
  }
}

TEST_F(ReportsScreenTest, TheBandShowsDashesThenFiguresAndItsRetryAsksForTheSummaryAlone) {
  int summaries = 0;
  server.route("GET", api("/reports/summary"))
      .handle([&summaries](const test_support::PosRequest&) {
        ++summaries;
        if (summaries == 1) return PosAnswer::jsonText(500, R"({"detail":"busy"})").after(300ms);
        return PosAnswer::jsonText(200, R"({"revenue":1500000,"orderCount":42})");
      });
  for (const char* path : {"/reports/employees", "/reports/categories", "/reports/products"}) {
    server.route("GET", api(path)).answer(PosAnswer::jsonText(200, "[]"));
  }
  server.route("GET", api("/orders")).answer(PosAnswer::json(200, reports_test::ordersPage(0, 0)));
  makeContainer();
  open(1366);
  auto* band = find<ReportMetricBand>(QStringLiteral("reports-metric-band"));
  ASSERT_NE(band, nullptr);
  ASSERT_TRUE(server.waitForRequests(2));
  for (ReportMetricCard* card : band->cards()) EXPECT_EQ(card->value(), QStringLiteral("—"));
  timers->advance(300ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return band->errorRow()->isVisible(); }));
  EXPECT_EQ(band->errorRow()
                ->findChild<ui_kit::ElidedLabel*>(QStringLiteral("reports-band-error-text"))
                ->text(),
            QStringLiteral("HTTP 500"));
  auto* retry = band->errorRow()->findChild<QToolButton*>(QStringLiteral("reports-band-retry"));
  EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
  for (ReportMetricCard* card : band->cards()) EXPECT_EQ(card->value(), QStringLiteral("—"));
  test_support::saveScreenshot(*window, "reports_desktop_band_error");
  const std::size_t employeesBefore = server.requests("GET", api("/reports/employees")).size();
  click(retry);
  ASSERT_TRUE(test_support::waitUntil([&] {
    return band->cards()[0]->value() == QString::fromStdString(core::NumExt::currency(1500000));
  }));
  EXPECT_FALSE(band->errorRow()->isVisible());
  EXPECT_EQ(band->cards()[1]->value(), QStringLiteral("42"));
  EXPECT_EQ(band->cards()[3]->value(), QStringLiteral("0"));
  EXPECT_EQ(summaries, 2);
  EXPECT_EQ(server.requests("GET", api("/reports/employees")).size(), employeesBefore);
}

TEST_F(ReportsScreenTest, TheChosenTabOutlivesAChangeOfLayoutWhenBothLayoutsHaveIt) {
  serveEmptyReports();
  makeContainer();
  open(800);
  EXPECT_EQ(screen->selected(), ReportSection::overall);
  EXPECT_EQ(find(QStringLiteral("reports-header"))->height(), qRound(s(screen, 64)));
  QWidget* overall = screen->body(ReportSection::overall);
  resizeTo(700);
  EXPECT_EQ(find(QStringLiteral("reports-header"))->height(), qRound(s(screen, 56)))
      << "the compact bars below 768";
  EXPECT_EQ(screen->body(ReportSection::overall), overall) << "the tabs stay as they are";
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

TEST_F(ReportsScreenTest, AClosedShiftShowsItsPageAndANewShiftBringsTheChosenTabBack) {
  serveEmptyReports();
  makeContainer();
  for (const int width : {800, 1366}) {
    SCOPED_TRACE(width);
    test_support::waitUntilQuiet();
    window.reset();
    setShift(shift());
    open(width);
    tapTab(ReportSection::products);
    setShift(std::nullopt);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return find(QStringLiteral("reports-no-shift")) != nullptr; }));
    EXPECT_EQ(screen->tabBar(), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("reports-no-shift-title"))->text(),
              QStringLiteral("No open shift"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("reports-no-shift-line"))->text(),
              QStringLiteral("Reports are shown for the current shift. Open a shift first."));
    EXPECT_EQ(find(QStringLiteral("reports-header")) != nullptr, width < 1024)
        << "back stays on the mobile layout";
    test_support::saveScreenshot(
        *window, width < 1024 ? "reports_mobile_no_shift" : "reports_desktop_no_shift");
    setShift(shift("s2"));
    ASSERT_TRUE(test_support::waitUntil([&] { return screen->tabBar() != nullptr; }));
    EXPECT_EQ(screen->selected(), ReportSection::products);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return !server.requests("GET", api("/reports/products")).empty() &&
             server.requests("GET", api("/reports/products")).back().queryValue("sessionId") ==
                 QStringLiteral("s2");
    }));
  }
}

TEST_F(ReportsScreenTest, TheDesktopXReportBandWithoutAPrintServiceSaysWhyAndCannotBeTapped) {
  serveEmptyReports();
  makeContainer(true, false);
  open(1366);
  auto* bar = find<XReportBar>(QStringLiteral("x-report-bar"));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* hint = bar->panel()->findChild<ui_kit::ElidedLabel*>(QStringLiteral("x-report-hint"));
    return hint != nullptr && hint->text() == QStringLiteral("Printer not connected");
  }));
  EXPECT_FALSE(bar->panel()->cell()->enabledTap());
  click(bar->panel()->cell());
  test_support::waitUntilQuiet();
  EXPECT_TRUE(printer->direct.empty());
}

}  // namespace
}  // namespace cashier
