// The reports in demo mode: the demo server answers every report route in
// the server's shapes, from the orders the till made in its session.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/features/reports/data/reports_repository.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

TEST(ReportsInDemoMode, EveryReportReadsAndFollowsTheOrdersOfTheSession) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  ReportsRepository repo(client);

  const ApiResponse active = test_support::finishTask(client->get("/sessions/active"));
  ASSERT_TRUE(active.data().is_array() && !active.data().empty());
  const std::string session = active.data()[0].at("id").get<std::string>();
  const ReportRange range{clock.now(), clock.now(), session, std::nullopt};

  const auto empty = test_support::finishTask(repo.summary(range));
  ASSERT_TRUE(empty) << empty.failure().toString();
  EXPECT_EQ(empty.value(), SummaryReport{});

  nlohmann::ordered_json body{{"orderType", "takeaway"},
                              {"items",
                               {{{"id", "l1"},
                                 {"productId", "p-x"},
                                 {"productName", "Choy"},
                                 {"unitPrice", 4000},
                                 {"quantity", 3},
                                 {"totalPrice", 12000}}}}};
  const ApiResponse made = test_support::finishTask(client->mutate("POST", "/orders", body));
  const std::string id = made.data().at("order").at("id").get<std::string>();
  (void)test_support::finishTask(client->mutate("PATCH", "/orders/" + id + "/status",
                                                nlohmann::ordered_json{{"status", "completed"}}));

  const auto summary = test_support::finishTask(repo.summary(range));
  ASSERT_TRUE(summary) << summary.failure().toString();
  EXPECT_EQ(summary.value().revenue, 12000);
  EXPECT_EQ(summary.value().orderCount, 1);
  EXPECT_EQ(summary.value().avgCheck, 12000);
  const auto products = test_support::finishTask(repo.products(range));
  ASSERT_TRUE(products) << products.failure().toString();
  ASSERT_EQ(products.value().size(), 1U);
  EXPECT_EQ(products.value()[0], (ProductReportRow{"p-x", "Choy", 3, 12000}));
  const auto categories = test_support::finishTask(repo.categories(range));
  ASSERT_TRUE(categories) << categories.failure().toString();
  ASSERT_EQ(categories.value().size(), 1U);
  EXPECT_EQ(categories.value()[0].qty, 3);
  const auto employees = test_support::finishTask(repo.employees(range));
  ASSERT_TRUE(employees) << employees.failure().toString();
  ASSERT_EQ(employees.value().size(), 1U);
  EXPECT_EQ(employees.value()[0].totalSold, 12000);
  const auto page = test_support::finishTask(repo.orders(range, 0, 200));
  ASSERT_TRUE(page) << page.failure().toString();
  EXPECT_EQ(page.value().total, 1);

  const auto otherSession = test_support::finishTask(repo.summary(range.withOwner("nobody")));
  ASSERT_TRUE(otherSession);
  EXPECT_EQ(otherSession.value().orderCount, 0) << "another employee's own sales";
}

}  // namespace
}  // namespace cashier
