#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/date_time.h"
#include "printing/print_job.h"

namespace printing {

/// The numbered test receipts of a printer stress run: the body as given,
/// then a rule, "#i / n" and the planned send time to the millisecond, so
/// that a lost one can be found on the paper.
struct PrintStressTestJobs {
  /// One job: a report "STRESS TEST" of the body's lines (trailing blank
  /// lines dropped, at least one kept) and the job's number and stamp.
  [[nodiscard]] static PrintJob build(const core::DateTime& stamp, std::string id, int index,
                                      const std::optional<std::string>& targetPrinterId,
                                      std::string_view body, int total);

  /// The jobs of a run, job i stamped `start` + (i - 1) × `interval`.
  [[nodiscard]] static std::vector<PrintJob> buildAll(
      int count, std::chrono::milliseconds interval, const std::function<std::string(int)>& idFor,
      const core::DateTime& start, const std::optional<std::string>& targetPrinterId,
      std::string_view body);

  /// "d.M.y h:m:s.ms" in local time: two digits each, three for the
  /// milliseconds, the year as it is.
  [[nodiscard]] static std::string formatStamp(const core::DateTime& time);
};

}  // namespace printing
