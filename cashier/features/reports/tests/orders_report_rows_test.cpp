// The orders tab's rows over the server double: what a row shows, its
// reprint and its details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/reports/tests/orders_report_section_suite.h"
#include "core/utils/money.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using reports_test::ordersAnswer;
using reports_test::OrdersSectionTest;

TEST_F(OrdersSectionTest, ARowShowsItsShortIdTimeBadgesLineCountAndTotal) {
  // The ids cover both sides of the cut at eight characters: twelve and nine letters are
  // shortened, four stay whole. The first and third rows thus show the same short id, and the test
  // tells rows apart by position. "preparing" is neither completed nor cancelled and falls under
  // "Other".
  server.route("GET", api("/orders"))
      .answer(ordersAnswer({{"abcdefghijkl", "2026-05-04T09:05:00", 3, "own", "completed", 45000},
                            {"abcd", "2026-05-04T21:40:00", 1, "uzumTezkor", "cancelled", 9000},
                            {"abcdefghi", "2026-05-04T00:00:00", 0, "own", "preparing", 0}},
                           3));
  makeContainer();
  open();
  ASSERT_TRUE(settled());
  const std::vector<QWidget*> rows = section->rows();
  // Stops the test here on a wrong count, as the loop below indexes expected by row.
  ASSERT_EQ(rows.size(), 3U);
  struct Expected {
    std::string id;
    std::string time;
    std::string items;
    std::string status;
    double total;
    bool platform;
  };
  const std::vector<Expected> expected = {
      {"#abcdefgh", "09:05", "3 items", "Completed", 45000, false},
      {"#abcd", "21:40", "1 items", "Cancelled", 9000, true},
      {"#abcdefgh", "00:00", "0 items", "Other", 0, false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rowText(rows[i], "report-order-id"), expected[i].id);
    EXPECT_EQ(rowText(rows[i], "report-order-time"), expected[i].time);
    EXPECT_EQ(rowText(rows[i], "report-order-items"), expected[i].items);
    EXPECT_EQ(rowText(rows[i], "report-order-status"), expected[i].status);
    // Expected through the same formatter, so the check is on the amount and not on how currency
    // is written.
    EXPECT_EQ(rowText(rows[i], "report-order-total"), core::NumExt::currency(expected[i].total));
    EXPECT_EQ(rows[i]->findChild<AggregatorBadge*>() != nullptr, expected[i].platform);
    auto* print = rows[i]->findChild<QToolButton*>(QStringLiteral("report-order-reprint"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->toolTip(), QStringLiteral("Re-print receipt"));
  }
  test_support::saveScreenshot(*window, "reports_orders_rows");
  // The narrow width is only captured in a screenshot; no expectation follows it.
  resizeTo(599);
  test_support::saveScreenshot(*window, "reports_orders_rows_compact");
}

TEST_F(OrdersSectionTest, AReprintNeedsAPrintServiceAndDoesNotReloadTheTab) {
  for (const bool withPrinter : {false, true}) {
    SCOPED_TRACE(withPrinter ? "with a print service" : "without one");
    // Work left from the pass before must end before the clearing below, or a late request would
    // be counted in this pass.
    test_support::waitUntilQuiet();
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/orders"))
        .answer(ordersAnswer({{"o-12345678", "2026-05-04T09:05:00", 2}}));
    // The order's payments have a route of their own, answered with an empty list, so that the
    // reprint can ask for them without touching the list's route.
    server.route("GET", api("/orders/o-12345678/payments")).answer(PosAnswer::jsonText(200, "[]"));
    renewPrinter();
    makeContainer(true, withPrinter);
    open();
    ASSERT_TRUE(settled());
    click(section->rows().front()->findChild<QToolButton*>(QStringLiteral("report-order-reprint")));
    const QString expected = withPrinter ? QStringLiteral("Re-print requested")
                                         : QStringLiteral("Printer not connected");
    // The message comes some time after the click, so it is awaited; on a timeout the text found
    // is printed. It also marks the point from which the receipts can be counted.
    ASSERT_TRUE(test_support::waitUntil([&] { return barText() == expected; }))
        << barText().toStdString();
    if (withPrinter) {
      ASSERT_EQ(printer->receipts.size(), 1U);
      EXPECT_EQ(printer->receipts[0].requestedBy, "reports-reprint");
      EXPECT_EQ(printer->receipts[0].order.id, "o-12345678");
    } else {
      EXPECT_TRUE(printer->receipts.empty());
    }
    // The one request is the tab's own load on opening; a reload after the reprint would make it
    // two.
    EXPECT_EQ(server.requests("GET", api("/orders")).size(), 1U);
  }
}

TEST_F(OrdersSectionTest, ATapOnARowOpensTheOrdersDetailsAndClosingThemLoadsNothing) {
  server.route("GET", api("/orders"))
      .answer(ordersAnswer({{"o-12345678", "2026-05-04T09:05:00", 3}}));
  makeContainer();
  open();
  ASSERT_TRUE(settled());
  QWidget* row = section->rows().front();
  // Clicks the middle of the row itself, not a child found by name, so the tap goes the way a
  // user's would.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return find(QStringLiteral("order-details-modal")) != nullptr; }));
  // The opening animation must be over before the close button is clicked.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  click(find(QStringLiteral("order-details-close")));
  // Closing may delete the modal or only hide it; either counts as closed, and the lookup is
  // repeated at each try so that no deleted widget is touched.
  ASSERT_TRUE(test_support::waitUntil([&] {
    QWidget* modal = find(QStringLiteral("order-details-modal"));
    return modal == nullptr || !modal->isVisible();
  }));
  // Lets the closing run out first: a reload set off by it would otherwise come after the count
  // and go unseen.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_EQ(server.requests("GET", api("/orders")).size(), 1U);
  EXPECT_EQ(section->rows().size(), 1U);
}

}  // namespace
}  // namespace cashier
