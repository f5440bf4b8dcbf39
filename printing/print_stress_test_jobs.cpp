/*
 * Builds report jobs whose text is the given body followed by an empty line, a rule, a counter and
 * a time stamp. buildAll works out each stamp from the job's index and hands it to build, which
 * splits the body with bodyLines and writes the stamp with formatStamp. Nothing here waits or
 * sends: the interval only shifts the stamps.
 */
#include "printing/print_stress_test_jobs.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace printing {

namespace {

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// Splits at line feeds, taking "\r\n" as one break; a carriage return on its own stays in its
// line. "a\r\nb\n\n" first splits into "a", "b", "" and "", then loses the two blank ends. An
// empty body still gives one empty line.
std::vector<std::string> bodyLines(std::string_view body) {
  std::string text;
  text.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
    text.push_back(body[i]);
  }
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  while (lines.size() > 1 && blank(lines.back())) lines.pop_back();
  return lines;
}

}  // namespace

std::string PrintStressTestJobs::formatStamp(const core::DateTime& time) {
  const core::CivilTime t = time.toLocal().civil();
  char out[64];
  // Microseconds are cut, not rounded, to milliseconds: 123999 prints as .123.
  std::snprintf(out, sizeof out, "%02d.%02d.%lld %02d:%02d:%02d.%03d", t.day, t.month,
                static_cast<long long>(t.year), t.hour, t.minute, t.second, t.microsecond / 1000);
  return out;
}

PrintJob PrintStressTestJobs::build(const core::DateTime& stamp, std::string id, int index,
                                    const std::optional<std::string>& targetPrinterId,
                                    std::string_view body, int total) {
  std::vector<std::string> lines = bodyLines(body);
  lines.emplace_back();
  lines.emplace_back(32, '-');
  lines.push_back("#" + std::to_string(index) + " / " + std::to_string(total));
  lines.push_back(formatStamp(stamp));
  PrintJob job;
  job.id = std::move(id);
  job.type = PrintJobType::report;
  job.payload = sharePayload({{"title", "STRESS TEST"}, {"lines", lines}});
  job.targetPrinterId = targetPrinterId;
  job.requestedBy = "stress-test";
  job.openCashDrawer = false;
  return job;
}

std::vector<PrintJob> PrintStressTestJobs::buildAll(
    int count, std::chrono::milliseconds interval, const std::function<std::string(int)>& idFor,
    const core::DateTime& start, const std::optional<std::string>& targetPrinterId,
    std::string_view body) {
  std::vector<PrintJob> jobs;
  // Indexes start at 1, so the first job is stamped with the start itself; at an interval of 500
  // ms, job 3 is stamped 1000 ms later. A count of 0 or less gives no jobs.
  for (int i = 1; i <= count; ++i) {
    const core::DateTime stamp =
        start.add(std::chrono::duration_cast<core::DateTime::Micros>(interval * (i - 1)));
    jobs.push_back(build(stamp, idFor(i), i, targetPrinterId, body, count));
  }
  return jobs;
}

}  // namespace printing
