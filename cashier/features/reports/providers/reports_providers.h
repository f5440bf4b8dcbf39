#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/features/reports/data/reports_repository.h"
#include "cashier/features/reports/domain/report_models.h"

namespace cashier {

/// The message of the failure every report gives while there is no API client.
inline constexpr const char* kReportsNoClient = "API klient hali tayyor emas";

/// The open shift's range, stamped with the clock's time at each change of
/// the shift, so that the reports below are asked afresh; none without a shift.
extern const Provider<std::optional<ReportRange>> currentShiftRangeProvider;

/// The reports' REST client; none while there is no API client.
extern const Provider<std::shared_ptr<ReportsRepository>> reportsRepositoryProvider;

// Each asked once per range and kept; without a repository a NetworkFailure
// kReportsNoClient, else the repository's failure.
extern const FutureProviderFamily<SummaryReport, ReportRange, ReportRangeHash>
    reportSummaryProvider;
extern const FutureProviderFamily<std::vector<EmployeeReportRow>, ReportRange, ReportRangeHash>
    reportEmployeesProvider;
extern const FutureProviderFamily<std::vector<CategoryReportRow>, ReportRange, ReportRangeHash>
    reportCategoriesProvider;
extern const FutureProviderFamily<std::vector<ProductReportRow>, ReportRange, ReportRangeHash>
    reportProductsProvider;

}  // namespace cashier
