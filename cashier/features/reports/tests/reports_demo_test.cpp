// The reports in demo mode: the demo server answers every report route in
// the server's shapes, from the orders the till made in its session.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/features/reports/application/report_bundle.h"
#include "cashier/features/reports/data/report_xlsx.h"
#include "cashier/features/reports/data/reports_repository.h"
#include "cashier/features/reports/domain/report_formats.h"
#include "cashier/features/reports/tests/report_file_reader.h"
#include "cashier/features/reports/tests/reports_demo_reads.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"

namespace cashier {
namespace {

using reports_test::isFilledList;
using reports_test::textAt;

TEST(ReportsInDemoMode, EveryReportReadsAndFollowsTheOrdersOfTheSession) {
  // The client's timers and the adapter's share one factory on this fake clock, so the test does
  // not depend on real time.
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  ReportsRepository repo(client);

  const ApiResponse active = test_support::finishTask(client->get("/sessions/active"));
  // The list must have an entry before "/0/id" is read from it, as textAt would otherwise throw.
  ASSERT_TRUE(isFilledList(active));
  const std::string session = textAt(active, "/0/id");
  // Both ends are the same reading of the fake clock, and the order made below is still expected
  // in the report of this session.
  const ReportRange range{clock.now(), clock.now(), session, std::nullopt};

  const auto empty = test_support::finishTask(repo.summary(range));
  ASSERT_TRUE(empty) << empty.failure().toString();
  // This is the baseline: no orders yet, so the figures asserted after the sale can come only from
  // the order made here.
  EXPECT_EQ(empty.value(), SummaryReport{});

  // Three pieces at 4000 make 12000, the figure that every report below has to arrive at.
  const RequestBody body = RequestBody::jsonText(
      R"({"orderType":"takeaway","items":[{"id":"l1","productId":"p-x","productName":"Choy",)"
      R"("unitPrice":4000,"quantity":3,"totalPrice":12000}]})");
  const ApiResponse made = test_support::finishTask(client->mutate("POST", "/orders", body));
  // The answer to a new order nests it under "order". Its id is needed to mark the order as
  // completed before the reports are read again.
  const std::string id = textAt(made, "/order/id");
  (void)test_support::finishTask(client->mutate(
      "PATCH", "/orders/" + id + "/status", RequestBody::jsonText(R"({"status":"completed"})")));

  const auto summary = test_support::finishTask(repo.summary(range));
  ASSERT_TRUE(summary) << summary.failure().toString();
  // With a single order the average check equals the revenue: 12000 / 1.
  EXPECT_EQ(summary.value().revenue, 12000);
  EXPECT_EQ(summary.value().orderCount, 1);
  EXPECT_EQ(summary.value().avgCheck, 12000);
  const auto products = test_support::finishTask(repo.products(range));
  ASSERT_TRUE(products) << products.failure().toString();
  ASSERT_EQ(products.value().size(), 1U);
  // The row repeats the id and name sent with the order line, so the product need not be known
  // from anywhere else in this test.
  EXPECT_EQ(products.value()[0], (ProductReportRow{"p-x", "Choy", 3, 12000}));
  const auto categories = test_support::finishTask(repo.categories(range));
  ASSERT_TRUE(categories) << categories.failure().toString();
  ASSERT_EQ(categories.value().size(), 1U);
  // The category's name is not checked, only that the three pieces were counted in a single
  // category.
  EXPECT_EQ(categories.value()[0].qty, 3);
  const auto employees = test_support::finishTask(repo.employees(range));
  ASSERT_TRUE(employees) << employees.failure().toString();
  ASSERT_EQ(employees.value().size(), 1U);
  EXPECT_EQ(employees.value()[0].totalSold, 12000);
  const auto page = test_support::finishTask(repo.orders(range, 0, 200));
  ASSERT_TRUE(page) << page.failure().toString();
  EXPECT_EQ(page.value().total, 1);

  // Session and times stay the same and only the owner changes. No order belongs to "nobody", so
  // the count falls to zero.
  const auto otherSession = test_support::finishTask(repo.summary(range.withOwner("nobody")));
  ASSERT_TRUE(otherSession);
  EXPECT_EQ(otherSession.value().orderCount, 0) << "another employee's own sales";
}

TEST(ReportsInDemoMode, AnExportGathersEverySectionWithTheSessionsOrders) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  ReportsRepository repo(client);
  const ApiResponse active = test_support::finishTask(client->get("/sessions/active"));
  const std::string session = textAt(active, "/0/id");
  // These orders are never moved to completed, unlike the one in the test above, and the orders
  // section must list all three of them regardless.
  for (int i = 0; i < 3; ++i) {
    const RequestBody body = RequestBody::jsonText(
        R"({"orderType":"takeaway","items":[{"id":"l1","productId":"p-x","productName":"Choy",)"
        R"("unitPrice":4000,"quantity":1,"totalPrice":4000}]})");
    (void)test_support::finishTask(client->mutate("POST", "/orders", body));
  }

  // All five sections are requested, which is what makes the sheet count and the index of the
  // orders sheet below hold.
  const auto bundle = test_support::finishTask(assembleReportBundle(
      repo, ReportRange{clock.now(), clock.now(), session, std::nullopt},
      {ReportSection::overall, ReportSection::employees, ReportSection::categories,
       ReportSection::products, ReportSection::orders}));
  ASSERT_TRUE(bundle) << bundle.failure().toString();
  // The orders are optional in the bundle, so their presence is checked before they are
  // dereferenced.
  ASSERT_TRUE(bundle.value().orders.has_value());
  EXPECT_EQ(bundle.value().orders->size(), 3U);
  test_support::TempDir dir;
  test::writeBytes(dir.file("demo.xlsx"), buildReportXlsx(bundle.value()));
  const auto sheets = test::readWorkbook(dir.file("demo.xlsx"));
  ASSERT_EQ(sheets.size(), 5U);
  // The orders sheet is the fifth, at index 4, and has four rows: the header and three orders.
  EXPECT_EQ(sheets[4].rows.size(), 4U);
  EXPECT_EQ(buildReportPrintLines(bundle.value()).front(), "== UMUMIY ==");
}

}  // namespace
}  // namespace cashier
