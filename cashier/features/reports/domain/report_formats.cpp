/*
 * Shapes a report bundle for output in two forms: typed tables for the report files and flat text
 * lines for the printer. Both walk the present parts in the same order, so a new section has to be
 * added to reportTables and to buildReportPrintLines. Order number, time and status come from
 * shared helpers and read alike in both forms. Table cells keep their type until reportDisplayText
 * or a file writer renders them.
 */
#include "cashier/features/reports/domain/report_formats.h"

#include <cstdio>

#include "core/enums/wire_enum.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// A number that is present but empty is returned as it is; only an absent one falls back to the
// id.
std::string orderNumberOf(const core::Order& order) {
  return order.orderNumber.value_or(order.id);
}

// Converted to local time first, so the date can differ from the stored one near midnight; seconds
// are dropped.
std::string orderTimeOf(const core::Order& order) {
  const core::CivilTime t = order.createdAt.toLocal().civil();
  return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day) + " " +
         twoDigits(t.hour) + ":" + twoDigits(t.minute);
}

std::string orderStatusOf(const core::Order& order) {
  return std::string(core::enumName(order.status));
}

}  // namespace

std::vector<ReportTable> reportTables(const ReportBundle& bundle) {
  std::vector<ReportTable> tables;
  if (bundle.summary) {
    const SummaryReport& s = *bundle.summary;
    // The C++ type of each value picks its kind of cell: a double is an amount, an int64_t a
    // count. Changing a field's type in SummaryReport therefore changes how it is shown.
    tables.push_back({"Umumiy",
                      {"Ko'rsatkich", "Qiymat"},
                      std::nullopt,
                      {{std::string("Daromad"), s.revenue},
                       {std::string("Buyurtma"), s.orderCount},
                       {std::string("O'rtacha chek"), s.avgCheck},
                       {std::string("Mehmonlar"), s.guestCount},
                       {std::string("Bekor"), s.cancelledCount}},
                      {1, 1}});
  }
  if (bundle.employees) {
    // Headers, PDF widths and rows have to agree in length and order, four columns here. Only the
    // last heading differs, shorter in the workbook than in the PDF.
    ReportTable table{"Xodimlar",
                      {"Xodim", "Savdo", "Buyurtma", "O'rtacha"},
                      std::vector<std::string>{"Xodim", "Savdo", "Buyurtma", "O'rtacha chek"},
                      {},
                      {1.8, 1, 1, 1.3}};
    for (const EmployeeReportRow& row : *bundle.employees) {
      table.rows.push_back({row.name, row.totalSold, row.orderCount, row.avgCheck});
    }
    tables.push_back(std::move(table));
  }
  // Works for both row types because it touches only name, qty and revenue. It appends to tables
  // directly, so the order of the two calls below is the order of the sections.
  const auto named = [&](std::string name, std::string column, const auto& rows) {
    std::vector<std::string> header{std::move(column), "Soni", "Tushum"};
    ReportTable table{std::move(name), header, header, {}, {2, 1, 1}};
    for (const auto& row : rows) table.rows.push_back({row.name, row.qty, row.revenue});
    tables.push_back(std::move(table));
  };
  if (bundle.categories) named("Kategoriyalar", "Kategoriya", *bundle.categories);
  if (bundle.products) named("Mahsulotlar", "Mahsulot", *bundle.products);
  if (bundle.orders) {
    std::vector<std::string> header{"Raqam", "Vaqt", "Holat", "Jami"};
    ReportTable table{"Buyurtmalar", header, header, {}, {1, 1.6, 1.2, 1}};
    for (const core::Order& order : *bundle.orders) {
      table.rows.push_back(
          {orderNumberOf(order), orderTimeOf(order), orderStatusOf(order), order.total});
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

std::string reportDisplayText(const ReportValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* count = std::get_if<int64_t>(&value)) return std::to_string(*count);
  // Only double is left at this point; a further alternative in ReportValue would make std::get
  // throw std::bad_variant_access.
  return core::reportMoneyText(std::get<double>(value));
}

// Only the first character counts: "-5 kg" becomes "'-5 kg", while "5-kg" passes unchanged.
std::string csvSafe(const std::string& text) {
  if (text.empty()) return text;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    // A spreadsheet also reads a formula after a leading tab or carriage return.
    case '\t':
    case '\r':
      return "'" + text;
    default:
      return text;
  }
}

// The time is not converted here, unlike in orderTimeOf, so a caller who wants local digits passes
// a local time. 5 March 2024, 14:07:09 with "pdf" gives "hisobot-20240305-140709.pdf"; the dot is
// added here.
std::string reportExportFilename(const std::string& extension, const core::DateTime& time) {
  const core::CivilTime t = time.civil();
  return "hisobot-" + std::to_string(t.year) + twoDigits(t.month) + twoDigits(t.day) + "-" +
         twoDigits(t.hour) + twoDigits(t.minute) + twoDigits(t.second) + "." + extension;
}

std::vector<std::string> buildReportPrintLines(const ReportBundle& bundle) {
  std::vector<std::string> lines;
  if (bundle.summary) {
    const SummaryReport& s = *bundle.summary;
    lines.insert(lines.end(), {"== UMUMIY ==", "Daromad: " + core::reportMoneyText(s.revenue),
                               "Buyurtma: " + std::to_string(s.orderCount),
                               "O'rtacha chek: " + core::reportMoneyText(s.avgCheck),
                               "Mehmonlar: " + std::to_string(s.guestCount),
                               "Bekor: " + std::to_string(s.cancelledCount), ""});
  }
  // A present but empty list still prints its heading and the closing empty line; an absent one
  // prints nothing.
  if (bundle.employees) {
    lines.emplace_back("== XODIMLAR ==");
    for (const EmployeeReportRow& row : *bundle.employees) {
      lines.push_back(row.name + ": " + core::reportMoneyText(row.totalSold) + " (" +
                      std::to_string(row.orderCount) + ")");
    }
    lines.emplace_back();
  }
  const auto named = [&](const char* heading, const auto& rows) {
    lines.emplace_back(heading);
    for (const auto& row : rows) {
      lines.push_back(row.name + ": " + core::reportMoneyText(row.revenue) + " x" +
                      std::to_string(row.qty));
    }
    lines.emplace_back();
  };
  if (bundle.categories) named("== KATEGORIYALAR ==", *bundle.categories);
  if (bundle.products) named("== MAHSULOTLAR ==", *bundle.products);
  if (bundle.orders) {
    lines.emplace_back("== BUYURTMALAR ==");
    for (const core::Order& order : *bundle.orders) {
      lines.push_back(orderNumberOf(order) + " " + orderTimeOf(order) + " " + orderStatusOf(order) +
                      ": " + core::reportMoneyText(order.total));
    }
    lines.emplace_back();
  }
  return lines;
}

}  // namespace cashier
