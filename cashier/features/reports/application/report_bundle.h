#pragma once

#include <functional>
#include <set>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/features/reports/domain/report_models.h"

namespace cashier {

class ReportsRepository;

/// How many orders one page of the export asks for, and how many pages at
/// most: a total beyond them fails rather than writing part of the shift.
inline constexpr int kReportOrdersPageSize = 200;
inline constexpr int kReportOrdersMaxPages = 500;

/// The chosen parts of `range`, asked one after another in section order;
/// the first failure ends it and is the result. The orders are read page by
/// page until the server's total is reached. Once `stillWanted` answers
/// false nothing more is asked and the result is a failure.
QCoro::Task<Result<ReportBundle>> assembleReportBundle(ReportsRepository& repository,
                                                       ReportRange range,
                                                       std::set<ReportSection> sections,
                                                       std::function<bool()> stillWanted = {});

}  // namespace cashier
