#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cashier/features/reports/domain/report_models.h"
#include "core/utils/date_time.h"

namespace cashier {

// The tables that the report files are made of, and the printed report.
// Names, headings and labels are Uzbek whatever the interface language.

/// A cell's value: a text, a count, or an amount of money.
using ReportValue = std::variant<std::string, int64_t, double>;

/// One section of an export: its sheet name (also the PDF heading), the
/// workbook's header row, the PDF's (none for the overall table), and the
/// rows in the bundle's order.
struct ReportTable {
  std::string name;
  std::vector<std::string> sheetHeader;
  std::optional<std::vector<std::string>> pdfHeader;
  std::vector<std::vector<ReportValue>> rows;
  /// How the PDF shares the page's width between the columns.
  std::vector<double> pdfWidths;
};

/// The present parts of `bundle`, in the order overall, employees,
/// categories, products, orders.
[[nodiscard]] std::vector<ReportTable> reportTables(const ReportBundle& bundle);

/// How a value reads in the PDF: money as `reportMoneyText`, counts in
/// digits, texts as they stand.
[[nodiscard]] std::string reportDisplayText(const ReportValue& value);

/// `text` with an apostrophe in front when a spreadsheet would take it for a
/// formula: a first character "=", "+", "-", "@", a tab or a carriage return.
[[nodiscard]] std::string csvSafe(const std::string& text);

/// "hisobot-YYYYMMDD-HHMMSS." + `extension`, from `time`'s own calendar.
[[nodiscard]] std::string reportExportFilename(const std::string& extension,
                                               const core::DateTime& time);

/// The lines of the printed report, each block closed by an empty line.
[[nodiscard]] std::vector<std::string> buildReportPrintLines(const ReportBundle& bundle);

}  // namespace cashier
