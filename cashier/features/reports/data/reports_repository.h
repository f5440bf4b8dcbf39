#pragma once

#include <memory>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/core/network/api_client.h"
#include "cashier/features/reports/domain/report_models.h"

namespace cashier {

/// The server's figures of one session. Every call asks by "sessionId" (and
/// "employeeId" for one employee's own sales), never by date; only 200 is an
/// answer; every call gives its value or a Failure and never throws.
class ReportsRepository {
 public:
  explicit ReportsRepository(std::shared_ptr<ApiClient> api);

  /// GET "/reports/summary"; an answer without a body fails.
  QCoro::Task<Result<SummaryReport>> summary(ReportRange range);
  /// GET "/reports/employees", "/reports/categories", "/reports/products":
  /// the rows in the server's order, none for an empty body; one unreadable
  /// row fails the whole call.
  QCoro::Task<Result<std::vector<EmployeeReportRow>>> employees(ReportRange range);
  QCoro::Task<Result<std::vector<CategoryReportRow>>> categories(ReportRange range);
  QCoro::Task<Result<std::vector<ProductReportRow>>> products(ReportRange range);
  /// GET "/orders" with the zero-based "page" and its "size"; the total is
  /// the answer's, else the number of items read.
  QCoro::Task<Result<ReportOrdersPage>> orders(ReportRange range, int page, int size);

  /// The query of `range`.
  [[nodiscard]] static QueryParameters queryOf(const ReportRange& range);

 private:
  template <typename Row>
  QCoro::Task<Result<std::vector<Row>>> list(std::string path, ReportRange range);

  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
