#pragma once

#include <string>

#include "cashier/features/reports/domain/report_models.h"
#include "printing/print_job.h"

namespace cashier {

/// The printed export: a report job titled `title` over the bundle's print
/// lines, for no printer in particular, requested by "reports".
[[nodiscard]] printing::PrintJob buildReportPrintJob(std::string id, const std::string& title,
                                                     const ReportBundle& bundle);

}  // namespace cashier
