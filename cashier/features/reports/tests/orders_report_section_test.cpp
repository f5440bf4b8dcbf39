// The orders tab over the server double: its pager by the answer's total,
// its failures, which load it keeps when two overlap, and a new range.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/core/errors/failure.h"
#include "cashier/features/reports/tests/orders_report_section_suite.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using reports_test::ordersPageAnswer;
using reports_test::OrdersSectionTest;

// The page count is the total divided by fifty, rounded up and at least one: 51 gives 2, 101 gives
// 3, 0 gives 1. An answer without a total counts as one page even when it is full, so next stays
// off.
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
    // The widget of the previous case may still have work under way; it ends here, before the
    // routes and the request log are wiped.
    test_support::waitUntilQuiet();
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/orders")).answer(ordersPageAnswer(c.items, c.total));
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
    // Each page gets the same answer, so the total alone decides where next turns off. With 101
    // the loop clicks twice and stops at index 2, labelled "3 / 3", with "2/50" as the last
    // request.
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

// With a total of 120 the first page counts three pages. The failed second page drops the total to
// 0, hence a count of one, but the page index stays at 1: the label reads "2 / 1", next is off and
// previous still works. Going back loads page 0 again and restores the three pages.
TEST_F(OrdersSectionTest, AFailedPageSaysWhyAndCountsOnePage) {
  server.route("GET", api("/orders")).handle([](const test_support::PosRequest& request) {
    return request.queryValue("page") == QStringLiteral("0")
               ? ordersPageAnswer(50, 120)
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

// The container is built without a client here. The load still ends, as a failure shown in the
// section, and the empty request log proves that nothing was sent.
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
    return ++asked == 1 ? ordersPageAnswer(50, 500, "old-").after(500ms)
                        : PosAnswer::jsonText(409, R"({"message":"Band"})");
  });
  makeContainer();
  open();
  // The slow answer goes to whichever request arrives first, so the first load has to reach the
  // server before refresh is clicked.
  ASSERT_TRUE(server.waitForRequests(1));
  click(find(QStringLiteral("report-orders-refresh")));
  // This holds while the first answer is still kept back: loading() follows the newest load.
  ASSERT_TRUE(settled());
  EXPECT_EQ(find<QLabel>(QStringLiteral("report-orders-error"))->text(), QStringLiteral("Band"));
  timers->advance(500ms);
  // Two finished loads mean the late answer has come in; without this wait the checks below could
  // pass merely because it was still on its way. Had it been kept, its total of 500 would make the
  // label "1 / 10".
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
  server.route("GET", api("/orders")).answer(ordersPageAnswer(50, 160));
  makeContainer();
  open();
  ASSERT_TRUE(settled());
  for (int i = 0; i < 2; ++i) {
    click(find(QStringLiteral("report-orders-next")));
    ASSERT_TRUE(settled());
  }
  EXPECT_EQ(pageText(), std::string("3 / 4"));
  const std::size_t before = server.requests().size();
  // Differs from the current range in the owner alone. The quiet wait gives an unwanted load time
  // to reach the server before the counts are compared.
  section->setRange(range.withOwner("e7"));
  test_support::waitUntilQuiet();
  EXPECT_EQ(server.requests().size(), before) << "the same from and to: no new load";
  EXPECT_EQ(section->page(), 2);

  ReportRange later = range;
  // Moving `to` by an hour makes it another range: the section leaves index 2 and asks for page 0,
  // and 160 orders again make 4 pages.
  later.to = core::DateTime::local(2026, 5, 4, 13, 0);
  section->setRange(later);
  ASSERT_TRUE(settled());
  EXPECT_EQ(pageText(), std::string("1 / 4"));
  EXPECT_EQ(pagesAsked().back(), QStringLiteral("0/50"));
}

}  // namespace
}  // namespace cashier
