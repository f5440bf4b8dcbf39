// The report tabs' bodies over the server double: the summary's figures and
// their dashes, the list tabs' rows in the server's order, their empty texts
// and failures, and the Overall grid's columns by the window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLabel>
#include <QListView>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"

#include "cashier/core/errors/failure.h"
#include "cashier/features/reports/presentation/report_metric_card.h"
#include "cashier/features/reports/presentation/report_row_card.h"
#include "cashier/features/reports/presentation/report_sections.h"
#include "cashier/features/reports/tests/reports_screen_fixture.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Expected amounts come from the application's own formatter, so these tests check which figure
// stands where and not how money is written.
std::string money(double amount) {
  return core::NumExt::currency(amount);
}

// A row as a list shows it, from plain texts.
ReportRowCard::Content rowOf(const std::string& id, const char* title,
                             const std::vector<std::pair<const char*, std::string>>& metrics) {
  ReportRowCard::Content row{id, QString::fromUtf8(title), {}};
  for (const auto& [label, value] : metrics) {
    row.metrics.push_back({QString::fromUtf8(label), QString::fromStdString(value)});
  }
  return row;
}

TEST(ReportMetrics, FiveFiguresInTheirOrderAndColoursOrDashesWithoutASummary) {
  const AppLocalizationsEn l10n;
  const std::vector<std::string> labels = {"Revenue", "Orders", "Avg. check", "Guests",
                                           "Cancelled"};
  // Colours pair with the labels by index. Revenue and the cancelled count have their own, and the
  // three figures between them share one.
  const std::vector<QRgb> colours = {0xFF38A169, 0xFF0F172A, 0xFF0F172A, 0xFF0F172A, 0xFFDC2626};
  struct Case {
    const char* name;
    std::optional<SummaryReport> summary;
    std::vector<std::string> values;
  };
  // A missing summary and a summary of zeros must look different: dashes for the first, real zeros
  // for the second. Counts are written without grouping, so 1234 stays "1234".
  const std::vector<Case> cases = {
      {"no summary yet", std::nullopt, {"—", "—", "—", "—", "—"}},
      {"zeros", SummaryReport{}, {money(0), "0", money(0), "0", "0"}},
      {"figures without grouping",
       SummaryReport{1250000, 1234, 1013.5, 4321, 7},
       {money(1250000), "1234", money(1013.5), "4321", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ReportMetric> metrics = summaryMetrics(l10n, c.summary);
    ASSERT_EQ(metrics.size(), 5U);
    for (std::size_t i = 0; i < metrics.size(); ++i) {
      EXPECT_EQ(metrics[i].label.toStdString(), labels[i]);
      EXPECT_EQ(metrics[i].value.toStdString(), c.values[i]);
      EXPECT_EQ(metrics[i].color.rgba(), colours[i]);
    }
  }
  // An application failure and a plain exception both show their own message unchanged.
  EXPECT_EQ(reportErrorMessage(std::make_exception_ptr(NetworkFailure("Tarmoq yo'q"))),
            QStringLiteral("Tarmoq yo'q"));
  EXPECT_EQ(reportErrorMessage(std::make_exception_ptr(std::runtime_error("bad shape"))),
            QStringLiteral("bad shape"));
}

// Mounts one report section over the server double for a fixed range. A test sets its routes,
// calls makeContainer, and only then opens the section, because open builds the widget from
// *container. The members are public since the table of cases below calls open through a reference
// to this class, which protected access would not allow.
class ReportSectionsTest : public reports_test::ReportsTest {
 public:
  template <typename Section>
  Section* open(int width = 800) {
    auto* section = makeConsumerWidget<Section>(*container, range);
    return mount(section, width);
  }

  // Waits for `list` to leave its spinner.
  static bool settled(ReportAsyncList* list) {
    // Rows, the empty text and an error all count as settled, so a caller still has to check which
    // state it got.
    return test_support::waitUntil(
        [&] { return list->shownState() != QStringLiteral("report-list-loading"); });
  }

  ReportRange range{core::DateTime::local(2026, 5, 4, 8, 0),
                    core::DateTime::local(2026, 5, 4, 12, 0), "s1", std::nullopt};
};

TEST_F(ReportSectionsTest, EachListTabShowsItsRowsItsEmptyTextOrItsFailure) {
  const std::string employees =
      R"([{"employeeId":"e1","name":"Dilnoza","orderCount":3,"totalSold":90000,"avgCheck":30000}])";
  const std::string products = R"([{"productId":"p1","name":"Osh","qty":3,"revenue":45000}])";
  const std::string categories =
      R"([{"categoryId":"c1","name":"Issiq","qty":12,"revenue":7000.5}])";
  struct Case {
    const char* path;
    // Each tab is a different section type, so a case carries a function that opens its own type
    // and returns the list inside it.
    std::function<ReportAsyncList*(ReportSectionsTest&)> open;
    std::string rows;
    ReportRowCard::Content first;
    const char* emptyText;
  };
  const std::vector<Case> cases = {
      {"/reports/employees",
       [](ReportSectionsTest& t) { return t.open<EmployeesSection>()->list(); }, employees,
       rowOf("e1", "Dilnoza",
             {{"Revenue", money(90000)}, {"Orders", "3"}, {"Avg. check", money(30000)}}),
       "No employee data found for this period"},
      {"/reports/categories",
       [](ReportSectionsTest& t) { return t.open<CategoriesSection>()->list(); }, categories,
       rowOf("c1", "Issiq", {{"Quantity", "12"}, {"Gross sales (before refunds)", money(7000.5)}}),
       "No category data found for this period"},
      {"/reports/products", [](ReportSectionsTest& t) { return t.open<ProductsSection>()->list(); },
       products,
       rowOf("p1", "Osh", {{"Quantity", "3"}, {"Gross sales (before refunds)", money(45000)}}),
       "No product data found for this period"},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"rows", "empty", "failure"}) {
      SCOPED_TRACE(std::string(c.path) + " " + answer);
      // Every pass starts afresh: pending work runs out first, then the old widgets go before
      // makeContainer sets up the next container, and the routes are cleared so that the previous
      // answer cannot be served again.
      test_support::waitUntilQuiet();
      window.reset();
      server.clearRoutes();
      const std::string which = answer;
      // The empty case answers 200 with a JSON null instead of an empty array, and the list must
      // treat that as no rows. The failure's detail text is what the error label has to show.
      server.route("GET", api(c.path))
          .answer(which == "rows"    ? PosAnswer::jsonText(200, c.rows)
                  : which == "empty" ? PosAnswer::jsonText(200, "null")
                                     : PosAnswer::jsonText(403, R"({"detail":"Ruxsat yo'q"})"));
      makeContainer();
      ReportAsyncList* list = c.open(*this);
      ASSERT_TRUE(settled(list));
      if (which == "rows") {
        EXPECT_EQ(list->shownState(), QStringLiteral("report-list"));
        // The size check ends the test early, so the access to the first item below cannot run
        // past the end.
        ASSERT_EQ(list->rows()->items().size(), 1U);
        EXPECT_EQ(list->rows()->items()[0], c.first);
      } else if (which == "empty") {
        EXPECT_EQ(list->shownState(), QStringLiteral("report-list-empty"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("report-list-empty"))->text().toStdString(),
                  c.emptyText);
      } else {
        EXPECT_EQ(list->shownState(), QStringLiteral("report-list-error"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("report-list-error"))->text(),
                  QStringLiteral("Ruxsat yo'q"));
      }
    }
  }
}

TEST_F(ReportSectionsTest, AHundredRowsStayInTheServersOrderInOneList) {
  std::string products = "[";
  for (int i = 0; i < 100; ++i) {
    // Ids and names count down from 99 to 0 while quantity and revenue count up, so a list that
    // sorted by id or name would not pass.
    const std::string n = std::to_string(99 - i);
    if (i > 0) products += ",";
    products += R"({"productId":"p)";
    products += n;
    products += R"(","name":"Mahsulot )";
    products += n;
    products += R"(","qty":)";
    products += std::to_string(i);
    products += R"(,"revenue":)";
    products += std::to_string(1000 * i);
    products += "}";
  }
  products += "]";
  server.route("GET", api("/reports/products")).answer(PosAnswer::jsonText(200, products));
  makeContainer();
  ReportAsyncList* list = open<ProductsSection>()->list();
  ASSERT_TRUE(settled(list));
  const auto& rows = list->rows()->items();
  ASSERT_EQ(rows.size(), 100U);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rows[i].id, "p" + std::to_string(99 - i));
  // The view's own model must hold all hundred rows as well, so nothing is split off into a second
  // list or a further page.
  EXPECT_EQ(list->list()->model()->rowCount(), 100);
  test_support::saveScreenshot(*window, "reports_products_list");
}

TEST_F(ReportSectionsTest, TheOverallGridHasTwoColumnsBelow768AndFiveFrom768) {
  server.route("GET", api("/reports/summary"))
      .answer(PosAnswer::jsonText(200, R"({"revenue":1500000,"orderCount":42,"avgCheck":35714,)"
                                       R"("guestCount":60,"cancelledCount":2})"));
  makeContainer();
  // The section opens just under the limit and is then resized, so the same widget has to change
  // its columns while it is alive.
  OverallSection* overall = open<OverallSection>(767);
  ASSERT_TRUE(test_support::waitUntil([&] { return overall->grid() != nullptr; }));
  // The grid exists before its layout has settled; waiting here keeps the geometry checks from
  // reading early sizes.
  test_support::waitUntilQuiet();
  struct Case {
    int width;
    int columns;
    double aspect;
  };
  for (const Case& c : {Case{767, 2, 1.4}, Case{768, 5, 1.2}, Case{1023, 5, 1.2}}) {
    SCOPED_TRACE(c.width);
    resizeTo(c.width);
    ReportMetricGrid* grid = overall->grid();
    EXPECT_EQ(grid->columns(), c.columns);
    const auto cards = grid->findChildren<ReportMetricCard*>();
    ASSERT_EQ(cards.size(), 5);
    // The first card and the last one of the first row must share a top edge: cards 0 and 1 with
    // two columns, cards 0 and 4 with five.
    EXPECT_EQ(cards[0]->geometry().top(), cards[c.columns - 1]->geometry().top());
    // Sizes are whole pixels, so the ratio is only near its target: a card 200 wide at 1.2 would
    // be 167 high, which gives 1.198.
    EXPECT_NEAR(static_cast<double>(cards[0]->width()) / cards[0]->height(), c.aspect, 0.02);
    if (c.width == 767) test_support::saveScreenshot(*window, "reports_overall_767");
  }
  // The cards follow the order of the metrics, so index 1 is the order count, 42 in the answer
  // above.
  EXPECT_EQ(overall->grid()->findChildren<ReportMetricCard*>()[1]->value(), QStringLiteral("42"));
}

TEST_F(ReportSectionsTest, OverallShowsTheSummarysFailureAndNoClientAsksNothing) {
  // Without a client the section must come to its error by itself. The wait is for the label to
  // become visible, and the empty request log then shows that nothing was sent.
  makeContainer(false);
  OverallSection* overall = open<OverallSection>();
  ASSERT_TRUE(test_support::waitUntil([&] { return overall->errorLabel()->isVisible(); }));
  EXPECT_EQ(overall->errorLabel()->text(), QStringLiteral("API klient hali tayyor emas"));
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace cashier
