/*
 * Picks the print jobs out of the frames that the till's server double recorded. The payloads keep
 * the order of the frames, and a repeated job is kept, so callers can count taps.
 */
#include <nlohmann/json.hpp>

#include "cashier/features/reports/tests/x_report_till.h"

namespace cashier::reports_test {

std::vector<nlohmann::json> requestedJobs(const ReportTill& till) {
  std::vector<nlohmann::json> jobs;
  for (const auto& frame : till.server.wsFrames()) {
    const auto message = nlohmann::json::parse(frame.data.toStdString(), nullptr, false);
    // Parsing is told not to throw, so malformed text gives a discarded value; the object check
    // drops it before value(), which throws on anything but an object.
    if (message.is_object() && message.value("type", "") == "print.requested") {
      jobs.push_back(message["payload"]);
    }
  }
  return jobs;
}

}  // namespace cashier::reports_test
