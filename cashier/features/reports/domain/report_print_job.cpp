/*
 * Packs a title and the bundle's printed lines into a report job that leaves the cash drawer shut;
 * the ordered JSON keeps "title" ahead of "lines" in the payload.
 */
#include "cashier/features/reports/domain/report_print_job.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/features/reports/domain/report_formats.h"

namespace cashier {

printing::PrintJob buildReportPrintJob(std::string id, const std::string& title,
                                       const ReportBundle& bundle) {
  printing::PrintJob job;
  job.id = std::move(id);
  job.type = printing::PrintJobType::report;
  job.payload = printing::sharePayload(
      nlohmann::ordered_json{{"title", title}, {"lines", buildReportPrintLines(bundle)}});
  job.requestedBy = "reports";
  job.openCashDrawer = false;
  return job;
}

}  // namespace cashier
