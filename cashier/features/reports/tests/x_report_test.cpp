// The X-report job against golden texts in the four receipt languages, and
// the lines its edge cases change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/print/tests/print_currency.h"
#include "cashier/features/reports/domain/x_report.h"
#include "cashier/l10n/app_locale.h"

namespace cashier {
namespace {

// A file that cannot be opened gives an empty string and no error, so the caller must check for
// that before comparing.
std::string fixture(const std::string& file) {
  // Appended in place: g++ 12 at -O2 takes the chain of temporaries for an
  // overflow and, with warnings as errors, fails the build.
  std::string path = REPORTS_FIXTURE_DIR;
  path.append("/").append(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The amounts all differ, so a line that printed the wrong field would not match the golden text.
// They also add up: cash, card, transfer and aggregator sales make the net revenue of 1 250 000,
// and the expected cash is 500 000 + 700 000 + 10 000 = 1 210 000, from the beginning cash, cash
// sales and debts repaid in cash.
core::Shift fixedShift() {
  core::Shift s;
  s.id = "s1";
  s.shiftNumber = "12";
  s.userName = "Aziza Karimova";
  s.startTime = core::DateTime::local(2026, 5, 4, 8, 5);
  s.beginningCash = 500000;
  s.netRevenue = 1250000;
  s.totalOrders = 42;
  s.cashSales = 700000;
  s.cardSales = 400000;
  s.transferSales = 100000;
  s.aggregatorSales = 50000;
  s.debtSales = 25000;
  s.debtRepaymentsCash = 10000;
  // The one amount with a fraction, which shows how decimals are printed: "5 000.50".
  s.debtRepaymentsCard = 5000.5;
  s.totalDiscount = 12000;
  s.cancelledTotal = 30000;
  s.cancelledCount = 2;
  s.totalRefunds = 15000;
  s.refundCount = 1;
  s.expectedCash = 1210000;
  return s;
}

// The 59 seconds tell cutting to the minute from rounding, which would give 14:31.
const core::DateTime kPrinted = core::DateTime::local(2026, 5, 4, 14, 30, 59);

// Reads the lines from the job's JSON payload. A missing key or a line that is not a string
// throws, which fails the test.
std::vector<std::string> linesOf(const printing::PrintJob& job) {
  return job.payloadJson().at("lines").get<std::vector<std::string>>();
}

// The title and the lines, one a line, as the golden files hold them.
std::string textOf(const printing::PrintJob& job) {
  std::string text = job.payloadJson().at("title").get<std::string>() + "\n";
  for (const std::string& line : linesOf(job)) text += line + "\n";
  return text;
}

// The scope object is a member, so it is made before each test body and lives until that test
// ends; the amounts in the expected texts rely on it.
class XReportTest : public ::testing::Test {
 protected:
  CurrencyScope currency{"UZS", true};
};

// Builds the same shift in each language and compares the whole text, then the fields of the job
// around it. The line count is the same in every language, because only the wording depends on the
// locale.
TEST_F(XReportTest, PrintsTheGoldenReportInEveryReceiptLanguage) {
  struct Case {
    AppLocale locale;
    const char* golden;
  };
  const std::vector<Case> cases = {{{"en", std::nullopt}, "x_report_en.txt"},
                                   {{"ru", std::nullopt}, "x_report_ru.txt"},
                                   {{"uz", std::nullopt}, "x_report_uz.txt"},
                                   {{"uz", "Cyrl"}, "x_report_uz_Cyrl.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const printing::PrintJob job = buildXReportJob(
        "job-1", kPrinted, fixedShift(), "Choyxona Navruz", ReceiptStrings::forLocale(c.locale));
    const std::string golden = fixture(c.golden);
    // Stops at an unreadable golden file, so that it is not reported as a difference in the text.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(textOf(job), golden);
    EXPECT_EQ(linesOf(job).size(), 32U);
    EXPECT_EQ(job.id, "job-1");
    EXPECT_EQ(job.type, printing::PrintJobType::report);
    EXPECT_EQ(job.requestedBy, "x-report");
    EXPECT_FALSE(job.openCashDrawer);
    EXPECT_FALSE(job.targetPrinterId.has_value());
    EXPECT_FALSE(job.stationId.has_value());
  }
}

// Starts from the full shift and changes one thing at a time. Indexes into the lines move with
// what is left out: a missing shop name or aggregator line brings each later line up by one.
TEST_F(XReportTest, TheShiftsEdgesChangeOnlyTheirLines) {
  const ReceiptStrings en = ReceiptStrings::forLocale({"en", std::nullopt});
  const ReceiptStrings ru = ReceiptStrings::forLocale({"ru", std::nullopt});
  const ReceiptStrings uz = ReceiptStrings::forLocale({"uz", std::nullopt});

  core::Shift bare = fixedShift();
  bare.aggregatorSales = 0;
  // Unlike zero aggregator sales, an unknown expected cash keeps its line and shows a dash.
  bare.expectedCash.reset();
  const std::vector<std::string> unnamed = linesOf(buildXReportJob("j", kPrinted, bare, "", en));
  EXPECT_EQ(unnamed.front(), "X-REPORT (INTERIM)");
  EXPECT_EQ(unnamed.size(), 30U) << "no shop name, no aggregator line";
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  for (const std::string& line : unnamed) EXPECT_EQ(line.rfind("Aggregator", 0), std::string::npos);
  EXPECT_EQ(unnamed.at(26), "Expected cash: —");
  // A shop name that is absent and one that is empty must give the same report.
  EXPECT_EQ(linesOf(buildXReportJob("j", kPrinted, bare, std::nullopt, en)), unnamed);

  // The smallest amount brings the aggregator line back, so only zero hides it. Expected cash
  // therefore moves from index 26 to 27 in the Russian report below.
  bare.aggregatorSales = 0.01;
  const std::vector<std::string> small = linesOf(buildXReportJob("j", kPrinted, bare, "", en));
  // The label column is 15 characters wide: "Aggregator" has 10, so five blanks follow it.
  EXPECT_EQ(small.at(13), "Aggregator     0.01 so'm");

  // Labels of exactly 15 characters take one blank; shorter ones are padded.
  const std::vector<std::string> russian = linesOf(buildXReportJob("j", kPrinted, bare, "", ru));
  EXPECT_EQ(russian.at(27), "Ожидается нал.: —");
  const std::vector<std::string> uzbek =
      linesOf(buildXReportJob("j", kPrinted, fixedShift(), "", uz));
  // Two leading blanks count towards the column, so this label fills all 15 characters and takes
  // one blank before the amount.
  EXPECT_EQ(uzbek.at(17), "  Qaytdi karta: 5 000.50 so'm");
  EXPECT_EQ(uzbek.at(27), "Kutilgan naqd: 1 210 000 so'm");

  // Without the currency shown, money is the bare amount.
  CurrencyScope hidden{"UZS", false};
  const std::vector<std::string> plain =
      linesOf(buildXReportJob("j", kPrinted, fixedShift(), "", en));
  EXPECT_EQ(plain.at(7), "Revenue:       1 250 000");
}

// The times are given in UTC and must be printed as they stand. Converted to a zone five hours
// ahead, 23:04 on 2 January would come out as 04:04 on the 3rd, so both the date and the hour
// would show it.
TEST_F(XReportTest, DatesAreTheValuesOwnFields) {
  core::Shift shift = fixedShift();
  shift.startTime = core::DateTime::utc(2026, 1, 2, 23, 4);
  const std::vector<std::string> lines =
      linesOf(buildXReportJob("j", core::DateTime::utc(2026, 1, 3, 0, 7), shift, "",
                              ReceiptStrings::forLocale({"en", {}})));
  EXPECT_EQ(lines.at(4), "Opened: 02.01.2026 23:04");
  EXPECT_EQ(lines.at(5), "Printed: 03.01.2026 00:07");
}

}  // namespace
}  // namespace cashier
