/*
 * Checks the jobs of a stress run: their numbering, their time stamps and the lines they print.
 * Each payload holds the body text, a blank line, a rule, the job's number out of the total and
 * its stamp, in that order. linesOf reads those lines back for comparison.
 */
#include "printing/print_stress_test_jobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace printing {
namespace {

using namespace std::chrono_literals;

// The round brackets matter: braces would make a string of two characters instead of 32 dashes.
const std::string kRule(32, '-');

std::vector<std::string> linesOf(const PrintJob& job) {
  return job.payloadJson()["lines"].get<std::vector<std::string>>();
}

TEST(PrintStressTestJobs, NumbersAndStampsEachJobOfARun) {
  const core::DateTime ten = core::DateTime::local(2026, 5, 4, 10, 0, 0);
  // Numbers start at 1 and are passed to the function that makes the id. The first job is stamped
  // with the start time and each later one adds an interval, so the third is at 10:00:00 plus 2
  // times 1.5 s, which is 10:00:03.000.
  const auto jobs = PrintStressTestJobs::buildAll(
      3, 1500ms, [](int i) { return "stress-1-" + std::to_string(i); }, ten, "p1",
      "RAVELT POS\nStress");
  ASSERT_EQ(jobs.size(), 3U);
  const PrintJob& third = jobs[2];
  EXPECT_EQ(third.id, "stress-1-3");
  EXPECT_EQ(third.type, PrintJobType::report);
  EXPECT_EQ(third.targetPrinterId, "p1");
  EXPECT_EQ(third.requestedBy, "stress-test");
  EXPECT_FALSE(third.openCashDrawer);
  EXPECT_EQ(third.payloadJson()["title"], "STRESS TEST");
  EXPECT_EQ(linesOf(third), (std::vector<std::string>{"RAVELT POS", "Stress", "", kRule, "#3 / 3",
                                                      "04.05.2026 10:00:03.000"}));
  EXPECT_EQ(linesOf(jobs[1]).back(), "04.05.2026 10:00:01.500");
}

// Lines of nothing but white space are cut from the end of the body, and carriage returns go too,
// so the first case leaves a and b. At least one line stays, even for an empty body, which puts
// two blank lines before the rule.
TEST(PrintStressTestJobs, TrailingBlankLinesAreDroppedButOneLineStays) {
  const core::DateTime at = core::DateTime::local(2026, 1, 2, 3, 4, 5, 6);
  const struct {
    const char* name;
    const char* body;
    std::vector<std::string> head;  // the lines before the rule's blank line
  } cases[] = {
      {"windows line ends and blank tail", "a\r\nb\r\n\r\n  \n", {"a", "b"}},
      {"only blank lines", "\n \n\t", {""}},
      {"empty", "", {""}},
      {"blank lines inside stay", "a\n\nb", {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> expected = c.head;
    expected.insert(expected.end(), {"", kRule, "#2 / 7", "02.01.2026 03:04:05.006"});
    EXPECT_EQ(linesOf(PrintStressTestJobs::build(at, "x", 2, std::nullopt, c.body, 7)), expected);
  }
}

// Day, month and time are padded to two digits and milliseconds to three, so 54 becomes 054, but
// the year 987 stays as it is.
TEST(PrintStressTestJobs, TheYearIsNotPadded) {
  EXPECT_EQ(PrintStressTestJobs::formatStamp(core::DateTime::local(987, 3, 9, 8, 7, 6, 54)),
            "09.03.987 08:07:06.054");
}

}  // namespace
}  // namespace printing
