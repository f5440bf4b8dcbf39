// The three outputs of a report export read back as their readers see them:
// the workbook's sheets and cells, the PDF's text and outline, the printed
// lines; and the workbook's guard against texts read as formulas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/features/print/tests/print_currency.h"
#include "cashier/features/reports/data/report_pdf.h"
#include "cashier/features/reports/data/report_xlsx.h"
#include "cashier/features/reports/domain/report_formats.h"
#include "cashier/features/reports/tests/report_file_reader.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using test::StoredCell;

// The reader reports shared and inline strings alike as "s", so an expectation does not depend on
// how the writer stored the text.
StoredCell text(std::string value) {
  return {"s", std::move(value)};
}
// The digits are compared as text, so "48000" and "48000.0" would be different cells.
StoredCell number(std::string value) {
  return {"n", std::move(value)};
}

// The id differs from the number ("o-17" and "17"), so an output that showed the id in place of
// the number would fail. The fixed local time is what the tests expect as "2026-05-04 09:05".
core::Order order(std::string number, double total) {
  core::Order o;
  o.id = "o-" + number;
  o.orderNumber = number;
  o.status = core::OrderStatus::completed;
  o.createdAt = core::DateTime::local(2026, 5, 4, 9, 5);
  o.total = total;
  return o;
}

// Builds a bundle's file, writes it to a temporary directory and reads it back, under a currency
// set for the whole test. Both helpers reuse one file name each, so a second call within a test
// replaces the earlier file.
class ReportFormatsTest : public ::testing::Test {
 protected:
  std::vector<test::StoredSheet> workbook(const ReportBundle& bundle) {
    const auto file = dir.file("report.xlsx");
    test::writeBytes(file, buildReportXlsx(bundle));
    return test::readWorkbook(file);
  }

  std::filesystem::path pdf(const ReportBundle& bundle) {
    const auto file = dir.file("report.pdf");
    // The PDF builder returns a task, unlike the workbook builder, so it has to be run to its end
    // before there are bytes to write.
    test::writeBytes(file, test_support::finishTask(buildReportPdf(bundle)));
    return file;
  }

  // Under this currency amounts are shown without decimals: 987.6543 appears as 988 in the PDF and
  // the print lines, while the workbook keeps the full number.
  CurrencyScope currency{"UZS", true};
  test_support::TempDir dir;
};

TEST_F(ReportFormatsTest, OnlyCategoriesGiveOneSheetOneHeadingAndOneBlock) {
  ReportBundle bundle;
  bundle.categories = {{"c1", "Ichimliklar", 24, 48000}, {"c2", "Taomlar", 3, 90000.5}};

  const auto sheets = workbook(bundle);
  ASSERT_EQ(sheets.size(), 1U);
  EXPECT_EQ(sheets[0].name, "Kategoriyalar");
  const std::vector<std::vector<StoredCell>> rows = {
      {text("Kategoriya"), text("Soni"), text("Tushum")},
      {text("Ichimliklar"), number("24"), number("48000")},
      {text("Taomlar"), number("3"), number("90000.5")}};
  EXPECT_EQ(sheets[0].rows, rows);

  const auto file = pdf(bundle);
  EXPECT_EQ(test::pdfOutline(file), std::vector<std::string>{"Kategoriyalar"});
  const std::string shown = test::pdfText(file);
  // In raw order a table row comes out as one line with single spaces between its cells, so a
  // whole row can be searched for as one string.
  for (const char* expected :
       {"Kategoriyalar", "Kategoriya Soni Tushum", "Ichimliklar 24 48000", "Taomlar 3 90001"}) {
    EXPECT_NE(shown.find(expected), std::string::npos) << expected << " in\n" << shown;
  }
  // A section that was never set must leave no heading behind.
  EXPECT_EQ(shown.find("Umumiy"), std::string::npos);

  // Print lines carry a heading in capitals but no column names, and each section ends with an
  // empty line, the last one included.
  EXPECT_EQ(buildReportPrintLines(bundle),
            (std::vector<std::string>{"== KATEGORIYALAR ==", "Ichimliklar: 48000 x24",
                                      "Taomlar: 90001 x3", ""}));
}

TEST_F(ReportFormatsTest, EverySectionInOrderWithItsCellKinds) {
  ReportBundle bundle;
  // The values are revenue, orders, average check, guests and cancelled orders, in the order in
  // which the rows appear below.
  bundle.summary = SummaryReport{987.6543, 12, 82.3, 30, 2};
  bundle.employees = {{"e1", "Kassir 1", 12, 150000, 12500}};
  // A list that is set but empty is not the same as an unset one: the section stays, with its
  // heading and no rows.
  bundle.categories = std::vector<CategoryReportRow>{};
  // The names cover Cyrillic and apostrophes, which have to survive XML and the PDF's fonts. The
  // price 1.5 is shown as 2.
  bundle.products = {{"p1", "Чой кўк", 5, 25000}, {"p2", "O'g'il bola qo'g'irchoq", 1, 1.5}};
  bundle.orders = {order("17", 45000), order("18", 987.6543)};

  const auto sheets = workbook(bundle);
  std::vector<std::string> names;
  for (const auto& sheet : sheets) names.push_back(sheet.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Umumiy", "Xodimlar", "Kategoriyalar", "Mahsulotlar",
                                             "Buyurtmalar"}));
  // The names are compared first so that a mismatch prints them; this check then stops the test
  // before an index runs past the end.
  ASSERT_EQ(sheets.size(), 5U);
  const std::vector<std::vector<StoredCell>> overall = {
      {text("Ko'rsatkich"), text("Qiymat")}, {text("Daromad"), number("987.6543")},
      {text("Buyurtma"), number("12")},      {text("O'rtacha chek"), number("82.3")},
      {text("Mehmonlar"), number("30")},     {text("Bekor"), number("2")}};
  EXPECT_EQ(sheets[0].rows, overall);
  const std::vector<std::vector<StoredCell>> employees = {
      {text("Xodim"), text("Savdo"), text("Buyurtma"), text("O'rtacha")},
      {text("Kassir 1"), number("150000"), number("12"), number("12500")}};
  EXPECT_EQ(sheets[1].rows, employees);
  // An empty list keeps its sheet with the header.
  EXPECT_EQ(
      sheets[2].rows,
      (std::vector<std::vector<StoredCell>>{{text("Kategoriya"), text("Soni"), text("Tushum")}}));
  EXPECT_EQ(sheets[3].rows[1],
            (std::vector<StoredCell>{text("Чой кўк"), number("5"), number("25000")}));
  // Order numbers are text cells even though they consist of digits; only the total is a number.
  const std::vector<std::vector<StoredCell>> orders = {
      {text("Raqam"), text("Vaqt"), text("Holat"), text("Jami")},
      {text("17"), text("2026-05-04 09:05"), text("completed"), number("45000")},
      {text("18"), text("2026-05-04 09:05"), text("completed"), number("987.6543")}};
  EXPECT_EQ(sheets[4].rows, orders);

  const auto file = pdf(bundle);
  EXPECT_EQ(test::pdfOutline(file), (std::vector<std::string>{"Umumiy", "Xodimlar", "Kategoriyalar",
                                                              "Mahsulotlar", "Buyurtmalar"}));
  const std::string shown = test::pdfText(file);
  // The employees' last column is headed "O'rtacha chek" here but "O'rtacha" in the workbook, so
  // the two expectations cannot share one list of headers.
  for (const char* expected :
       {"Daromad 988", "O'rtacha chek 82", "Bekor 2", "Xodim Savdo Buyurtma O'rtacha chek",
        "Kassir 1 150000 12 12500", "Чой кўк 5 25000", "O'g'il bola qo'g'irchoq 1 2",
        "Raqam Vaqt Holat Jami", "18 2026-05-04 09:05 completed 988"}) {
    EXPECT_NE(shown.find(expected), std::string::npos) << expected << " in\n" << shown;
  }
  // The overall table has no header row in the PDF.
  EXPECT_EQ(shown.find("Ko'rsatkich"), std::string::npos);

  // The empty categories section prints its heading followed directly by the closing empty line.
  EXPECT_EQ(buildReportPrintLines(bundle),
            (std::vector<std::string>{"== UMUMIY ==",
                                      "Daromad: 988",
                                      "Buyurtma: 12",
                                      "O'rtacha chek: 82",
                                      "Mehmonlar: 30",
                                      "Bekor: 2",
                                      "",
                                      "== XODIMLAR ==",
                                      "Kassir 1: 150000 (12)",
                                      "",
                                      "== KATEGORIYALAR ==",
                                      "",
                                      "== MAHSULOTLAR ==",
                                      "Чой кўк: 25000 x5",
                                      "O'g'il bola qo'g'irchoq: 2 x1",
                                      "",
                                      "== BUYURTMALAR ==",
                                      "17 2026-05-04 09:05 completed: 45000",
                                      "18 2026-05-04 09:05 completed: 988",
                                      ""}));
}

TEST_F(ReportFormatsTest, MoneyWithCentsIsRoundedOnlyWhereItIsShown) {
  // This scope takes over from the fixture's currency until the test ends. With it amounts show
  // two decimals, so 987.6543 becomes 987.65.
  const CurrencyScope cents{"USD", true};
  ReportBundle bundle;
  bundle.summary = SummaryReport{};
  bundle.summary->revenue = 987.6543;
  // Row 0 is the header, so [1][1] is the value beside the first label, the revenue.
  EXPECT_EQ(workbook(bundle)[0].rows[1][1], number("987.6543"));
  EXPECT_NE(test::pdfText(pdf(bundle)).find("Daromad 987.65"), std::string::npos);
  EXPECT_EQ(buildReportPrintLines(bundle)[1], "Daromad: 987.65");
}

TEST_F(ReportFormatsTest, ZeroSummaryKeepsItsFiveRows) {
  ReportBundle bundle;
  bundle.summary = SummaryReport{};
  // Six rows are the header and the five figures. A summary of zeros is still a summary, so none
  // of its rows is dropped.
  EXPECT_EQ(workbook(bundle)[0].rows.size(), 6U);
  EXPECT_EQ(buildReportPrintLines(bundle),
            (std::vector<std::string>{"== UMUMIY ==", "Daromad: 0", "Buyurtma: 0",
                                      "O'rtacha chek: 0", "Mehmonlar: 0", "Bekor: 0", ""}));
}

TEST_F(ReportFormatsTest, FormulaLikeNamesAreDefusedInTheWorkbookAlone) {
  const std::vector<std::string> names = {"=SUM(A1)", "+998", "-5", "@home", "\tTab", "\rReturn"};
  ReportBundle bundle;
  // The product list is optional and has to be created before anything can be pushed into it.
  bundle.products.emplace();
  for (const std::string& name : names) bundle.products->push_back({"p", name, 1, 10});

  const auto rows = workbook(bundle)[0].rows;
  // The header takes one row, so the name at i sits in row i + 1. The heading shifts the print
  // lines by one in the same way.
  ASSERT_EQ(rows.size(), names.size() + 1);
  const std::vector<std::string> lines = buildReportPrintLines(bundle);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    // The apostrophe is part of the stored cell text, and the print line for the same product must
    // not have it.
    EXPECT_EQ(rows[i + 1][0], text("'" + names[i]));
    EXPECT_EQ(lines[i + 1], names[i] + ": 10 x1");
  }
  const std::string shown = test::pdfText(pdf(bundle));
  // The two names that begin with a control character are left out here; the loop above checks
  // them in the workbook and the print lines.
  for (const char* kept : {"=SUM(A1)", "+998", "-5", "@home"}) {
    EXPECT_NE(shown.find(kept), std::string::npos) << kept;
    EXPECT_EQ(shown.find(std::string("'") + kept), std::string::npos) << kept;
  }
}

TEST(CsvSafe, PrefixesOnlyWhatASpreadsheetReadsAsAFormula) {
  // Only the first character decides: "a=1" and " =1" stay as they are although they contain an
  // equals sign, and so does a text starting with a line feed. "'quoted" gets no second
  // apostrophe.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},       {"=1+1", "'=1+1"},      {"+1", "'+1"},     {"-1", "'-1"},
      {"@a", "'@a"},  {"\t=1", "'\t=1"},      {"\r=1", "'\r=1"}, {"a=1", "a=1"},
      {" =1", " =1"}, {"'quoted", "'quoted"}, {"Чой", "Чой"},    {"\n=1", "\n=1"}};
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(csvSafe(given), expected) << given;
  }
}

TEST(ReportExportFilename, LocalTimeWithTwoDigitFields) {
  // The first time has two digits in every field; the second needs padding, so 3 March-style
  // single digits such as 9:07:03 must become "090703".
  EXPECT_EQ(reportExportFilename("pdf", core::DateTime::local(2025, 12, 31, 23, 59, 59)),
            "hisobot-20251231-235959.pdf");
  EXPECT_EQ(reportExportFilename("xlsx", core::DateTime::local(2025, 3, 5, 9, 7, 3)),
            "hisobot-20250305-090703.xlsx");
}

TEST_F(ReportFormatsTest, AnEmptyBundleIsOneEmptySheetAndALongTableRunsOverPages) {
  // With no section set the workbook still has one sheet, without even a header row, and there are
  // no print lines at all.
  const auto empty = workbook({});
  ASSERT_EQ(empty.size(), 1U);
  EXPECT_TRUE(empty[0].rows.empty());
  EXPECT_TRUE(buildReportPrintLines({}).empty());

  ReportBundle bundle;
  bundle.products.emplace();
  for (int i = 0; i < 300; ++i) {
    // Quantity is i and revenue 1000 * i, so each row is unique: the last reads "Mahsulot 299 299
    // 299000".
    bundle.products->push_back({"p", "Mahsulot " + std::to_string(i), i, 1000.0 * i});
  }
  const auto file = pdf(bundle);
  EXPECT_GT(test::pdfPages(file), 1);
  const std::string shown = test::pdfText(file);
  // Finding both the first and the last row shows that the page breaks cut off neither end of the
  // table.
  EXPECT_NE(shown.find("Mahsulot 0 0 0"), std::string::npos);
  EXPECT_NE(shown.find("Mahsulot 299 299 299000"), std::string::npos);
  // However many pages the table takes, its section has a single outline entry.
  EXPECT_EQ(test::pdfOutline(file), std::vector<std::string>{"Mahsulotlar"});
}

}  // namespace
}  // namespace cashier
