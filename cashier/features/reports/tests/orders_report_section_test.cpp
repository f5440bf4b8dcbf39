// The orders tab over the server double: its pager by the answer's total,
// its rows, its failures, which load it keeps when two overlap, a new range,
// and the row's reprint and details.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"

#include "cashier/core/errors/failure.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/reports/presentation/orders_report_section.h"
#include "cashier/features/reports/tests/reports_screen_fixture.h"
#include "core/utils/money.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using reports_test::orderJson;
using reports_test::ordersPage;

class OrdersSectionTest : public reports_test::ReportsTest {
 protected:
  OrdersSection* open(int width = 1024) {
    section = makeConsumerWidget<OrdersSection>(*container, range);
    mount(section, width);
    return section;
  }

  // Waits for the newest load to be drawn.
  bool settled() {
    return test_support::waitUntil([&] { return !section->loading(); });
  }

  [[nodiscard]] std::string pageText() const {
    return find<QLabel>(QStringLiteral("report-orders-page"))->text().toStdString();
  }
  [[nodiscard]] bool previousOn() const {
    return find<QToolButton>(QStringLiteral("report-orders-previous"))->isEnabled();
  }
  [[nodiscard]] bool nextOn() const {
    return find<QToolButton>(QStringLiteral("report-orders-next"))->isEnabled();
  }
  [[nodiscard]] std::string rowText(QWidget* row, const char* key) const {
    auto* label = row->findChild<QLabel*>(QString::fromUtf8(key));
    return label != nullptr ? label->text().toStdString() : std::string();
  }
  [[nodiscard]] std::vector<QString> pagesAsked() const {
    std::vector<QString> pages;
    for (const auto& request : server.requests("GET", api("/orders"))) {
      pages.push_back(request.queryValue("page") + QStringLiteral("/") +
                      request.queryValue("size"));
    }
    return pages;
  }

  ReportRange range{core::DateTime::local(2026, 5, 4, 8, 0),
                    core::DateTime::local(2026, 5, 4, 12, 0), "s1", std::nullopt};
  OrdersSection* section = nullptr;
};

TEST_F(OrdersSectionTest, ThePagerCountsPagesFromTheAnswersTotal) {
  struct Case {
    const char* name;
    int items;
    std::optional<int> total;
    std::string first;
    bool nextOnFirst;
    std::string last;
  };
  const std::vector<Case> cases = {
      {"none", 0, 0, "1 / 1", false, "1 / 1"},
      {"exactly one page", 50, 50, "1 / 1", false, "1 / 1"},
      {"one more", 50, 51, "1 / 2", true, "2 / 2"},
      {"three pages", 50, 101, "1 / 3", true, "3 / 3"},
      {"a full page without a total", 50, std::nullopt, "1 / 1", false, "1 / 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::waitUntilQuiet();
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/orders")).answer(PosAnswer::json(200, ordersPage(c.items, c.total)));
    makeContainer();
    open();
    ASSERT_TRUE(settled());
    EXPECT_EQ(pageText(), c.first);
    EXPECT_FALSE(previousOn());
    EXPECT_EQ(nextOn(), c.nextOnFirst);
    EXPECT_EQ(section->rows().size(), static_cast<std::size_t>(c.items));
    if (c.items == 0) {
      EXPECT_EQ(section->shownState(), QStringLiteral("report-orders-empty"));
      EXPECT_EQ(find<QLabel>(QStringLiteral("report-orders-empty"))->text(),
                QStringLiteral("No orders for this day"));
    }
    while (nextOn()) {
      click(find(QStringLiteral("report-orders-next")));
      ASSERT_TRUE(settled());
    }
    EXPECT_EQ(pageText(), c.last);
    EXPECT_EQ(previousOn(), c.last != "1 / 1");
    EXPECT_EQ(pagesAsked().front(), QStringLiteral("0/50"));
    EXPECT_EQ(pagesAsked().back(), QString::number(section->page()) + QStringLiteral("/50"));
  }
}

TEST_F(OrdersSectionTest, ARowShowsItsShortIdTimeBadgesLineCountAndTotal) {
  Json page{{"total", 3},
            {"items",
             {orderJson("abcdefghijkl", "2026-05-04T09:05:00", 3, "own", "completed", 45000),
              orderJson("abcd", "2026-05-04T21:40:00", 1, "uzumTezkor", "cancelled", 9000),
              orderJson("abcdefghi", "2026-05-04T00:00:00", 0, "own", "preparing", 0)}}};
  server.route("GET", api("/orders")).answer(PosAnswer::json(200, page));
  makeContainer();
  open();
  ASSERT_TRUE(settled());
  const std::vector<QWidget*> rows = section->rows();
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
    EXPECT_EQ(rowText(rows[i], "report-order-total"), core::NumExt::currency(expected[i].total));
    EXPECT_EQ(rows[i]->findChild<AggregatorBadge*>() != nullptr, expected[i].platform);
    auto* print = rows[i]->findChild<QToolButton*>(QStringLiteral("report-order-reprint"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->toolTip(), QStringLiteral("Re-print receipt"));
  }
  test_support::saveScreenshot(*window, "reports_orders_rows");
  resizeTo(599);
  test_support::saveScreenshot(*window, "reports_orders_rows_compact");
}

TEST_F(OrdersSectionTest, AFailedPageSaysWhyAndCountsOnePage) {
  server.route("GET", api("/orders")).handle([](const test_support::PosRequest& request) {
    return request.queryValue("page") == QStringLiteral("0")
               ? PosAnswer::json(200, ordersPage(50, 120))
               : PosAnswer::jsonText(404, R"({"message":"Sahifa yo'q"})");
  });
  makeContainer();
  open();
  ASSERT_TRUE(settled());
  click(find(QStringLiteral("report-orders-next")));
  ASSERT_TRUE(settled());
  EXPECT_EQ(section->shownState(), QStringLiteral("report-orders-error"));
  EXPECT_EQ(find<QLabel>(QStringLiteral("report-orders-error"))->text(),
            QStringLiteral("Sahifa yo'q"));
  EXPECT_EQ(section->total(), 0);
  EXPECT_EQ(pageText(), std::string("2 / 1"));
  EXPECT_FALSE(nextOn());
  EXPECT_TRUE(previousOn()) << "the way back stays open";
  click(find(QStringLiteral("report-orders-previous")));
  ASSERT_TRUE(settled());
  EXPECT_EQ(pageText(), std::string("1 / 3"));
  EXPECT_EQ(section->rows().size(), 50U);
}

TEST_F(OrdersSectionTest, WithoutAnApiClientTheTabSaysSoAndAsksNothing) {
  makeContainer(false);
  open();
  ASSERT_TRUE(settled());
  EXPECT_EQ(find<QLabel>(QStringLiteral("report-orders-error"))->text(),
            QStringLiteral("API klient hali tayyor emas"));
  EXPECT_EQ(pageText(), std::string("1 / 1"));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(OrdersSectionTest, AnOlderLoadThatEndsLastLeavesTheNewerPageTotalAndFailure) {
  // The first page answers late with a total of its own; the refresh that
  // follows fails at once.
  int asked = 0;
  server.route("GET", api("/orders")).handle([&asked](const test_support::PosRequest&) {
    return ++asked == 1 ? PosAnswer::json(200, ordersPage(50, 500, "old-")).after(500ms)
                        : PosAnswer::jsonText(409, R"({"message":"Band"})");
  });
  makeContainer();
  open();
  ASSERT_TRUE(server.waitForRequests(1));
  click(find(QStringLiteral("report-orders-refresh")));
  ASSERT_TRUE(settled());
  EXPECT_EQ(find<QLabel>(QStringLiteral("report-orders-error"))->text(), QStringLiteral("Band"));
  timers->advance(500ms);
  ASSERT_TRUE(test_support::waitUntil([&] { return section->finishedLoads() == 2; }));
  test_support::waitUntilQuiet();
  EXPECT_EQ(section->shownState(), QStringLiteral("report-orders-error"));
  EXPECT_EQ(section->total(), 0);
  ASSERT_NE(section->failure(), nullptr);
  EXPECT_EQ(section->failure()->message(), "Band");
  EXPECT_TRUE(section->rows().empty());
  EXPECT_EQ(pageText(), std::string("1 / 1"));
}

TEST_F(OrdersSectionTest, ANewRangeGoesBackToTheFirstPageButANewOwnerDoesNot) {
  server.route("GET", api("/orders")).answer(PosAnswer::json(200, ordersPage(50, 160)));
  makeContainer();
  open();
  ASSERT_TRUE(settled());
  for (int i = 0; i < 2; ++i) {
    click(find(QStringLiteral("report-orders-next")));
    ASSERT_TRUE(settled());
  }
  EXPECT_EQ(pageText(), std::string("3 / 4"));
  const std::size_t before = server.requests().size();
  section->setRange(range.withOwner("e7"));
  test_support::waitUntilQuiet();
  EXPECT_EQ(server.requests().size(), before) << "the same from and to: no new load";
  EXPECT_EQ(section->page(), 2);

  ReportRange later = range;
  later.to = core::DateTime::local(2026, 5, 4, 13, 0);
  section->setRange(later);
  ASSERT_TRUE(settled());
  EXPECT_EQ(pageText(), std::string("1 / 4"));
  EXPECT_EQ(pagesAsked().back(), QStringLiteral("0/50"));
}

TEST_F(OrdersSectionTest, AReprintNeedsAPrintServiceAndDoesNotReloadTheTab) {
  for (const bool withPrinter : {false, true}) {
    SCOPED_TRACE(withPrinter ? "with a print service" : "without one");
    test_support::waitUntilQuiet();
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/orders"))
        .answer(PosAnswer::json(
            200, Json{{"items", {orderJson("o-12345678", "2026-05-04T09:05:00", 2)}}}));
    server.route("GET", api("/orders/o-12345678/payments")).answer(PosAnswer::jsonText(200, "[]"));
    renewPrinter();
    makeContainer(true, withPrinter);
    open();
    ASSERT_TRUE(settled());
    click(section->rows().front()->findChild<QToolButton*>(QStringLiteral("report-order-reprint")));
    const QString expected = withPrinter ? QStringLiteral("Re-print requested")
                                         : QStringLiteral("Printer not connected");
    ASSERT_TRUE(test_support::waitUntil([&] { return barText() == expected; }))
        << barText().toStdString();
    if (withPrinter) {
      ASSERT_EQ(printer->receipts.size(), 1U);
      EXPECT_EQ(printer->receipts[0].requestedBy, "reports-reprint");
      EXPECT_EQ(printer->receipts[0].order.id, "o-12345678");
    } else {
      EXPECT_TRUE(printer->receipts.empty());
    }
    EXPECT_EQ(server.requests("GET", api("/orders")).size(), 1U);
  }
}

TEST_F(OrdersSectionTest, ATapOnARowOpensTheOrdersDetailsAndClosingThemLoadsNothing) {
  server.route("GET", api("/orders"))
      .answer(PosAnswer::json(
          200, Json{{"items", {orderJson("o-12345678", "2026-05-04T09:05:00", 3)}}}));
  makeContainer();
  open();
  ASSERT_TRUE(settled());
  QWidget* row = section->rows().front();
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return find(QStringLiteral("order-details-modal")) != nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  click(find(QStringLiteral("order-details-close")));
  ASSERT_TRUE(test_support::waitUntil([&] {
    QWidget* modal = find(QStringLiteral("order-details-modal"));
    return modal == nullptr || !modal->isVisible();
  }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_EQ(server.requests("GET", api("/orders")).size(), 1U);
  EXPECT_EQ(section->rows().size(), 1U);
}

}  // namespace
}  // namespace cashier
