// The report records' writing and identity, and who may see which reports.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/reports/domain/report_models.h"
#include "cashier/features/reports/domain/reports_scope.h"
#include "core/models/user.h"

namespace cashier {
namespace {

TEST(ReportRecords, WriteEveryKeyAndReadBackEqualWithEqualHashes) {
  const SummaryReport summary{1500.5, 3, 500.25, 0, 1};
  // The dumped text is compared whole, so key order counts too. Numbers held as floating point
  // keep a fraction, which is why a zero revenue is written 0.0 further down while a zero quantity
  // is 0.
  EXPECT_EQ(summary.toJson().dump(),
            R"({"revenue":1500.5,"orderCount":3,"avgCheck":500.25,"guestCount":0,)"
            R"("cancelledCount":1})");
  // The record goes through text and a fresh parse, so the round trip covers what a reader of the
  // JSON would receive.
  EXPECT_EQ(SummaryReport::fromJson(nlohmann::json::parse(summary.toJson().dump())), summary);

  const ProductReportRow product{"p1", "Non", 0, 0};
  EXPECT_EQ(product.toJson().dump(), R"({"productId":"p1","name":"Non","qty":0,"revenue":0.0})");
  const CategoryReportRow category{"c1", "Ichimliklar", 4, 16000};
  EXPECT_EQ(category.toJson().dump(),
            R"({"categoryId":"c1","name":"Ichimliklar","qty":4,"revenue":16000.0})");
  const EmployeeReportRow employee{"e1", "Dilnoza", 2, 60000, 30000};
  EXPECT_EQ(EmployeeReportRow::fromJson(nlohmann::json::parse(employee.toJson().dump())), employee);
  EXPECT_EQ(employee.toString(),
            "EmployeeReportRow(employeeId: e1, name: Dilnoza, orderCount: 2, totalSold: 60000.0, "
            "avgCheck: 30000.0)");

  // A product and a category row of the same values are different records.
  EXPECT_NE(std::hash<ProductReportRow>{}(product),
            std::hash<CategoryReportRow>{}(CategoryReportRow{"p1", "Non", 0, 0}));
  EXPECT_EQ(std::hash<SummaryReport>{}(summary),
            std::hash<SummaryReport>{}(SummaryReport(summary)));
  EXPECT_NE(summary, SummaryReport{});
}

TEST(ReportsScope, FollowsTheViewPermissionsByExactKey) {
  struct Case {
    const char* name;
    std::vector<std::string> permissions;
    std::optional<std::string> scope;
  };
  // The wider permission wins even when the narrower one is listed first. With view_own alone the
  // scope is the user's own id, and with neither key there is none. The last key ends in a space
  // and must not match.
  const std::vector<Case> cases = {
      {"both", {"analytics.reports.view_own", "analytics.reports.view"}, ""},
      {"all sales", {"analytics.reports.view"}, ""},
      {"own sales", {"analytics.reports.view_own"}, "u7"},
      {"neither", {"analytics.reports.export"}, std::nullopt},
      {"a near key", {"analytics.reports.view "}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::User user;
    user.id = "u7";
    user.permissions = c.permissions;
    EXPECT_EQ(reportsScopeFor(user), c.scope);
  }
}

}  // namespace
}  // namespace cashier
