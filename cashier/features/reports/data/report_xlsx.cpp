/*
 * Turns a report bundle into the bytes of an .xlsx workbook with libxlsxwriter. reportTables cuts
 * the bundle into tables, each table becomes a sheet, and the closed file is read back from a
 * temporary folder that is deleted on return. Library error codes go through throwOn and reach the
 * caller as std::runtime_error.
 */
#include "cashier/features/reports/data/report_xlsx.h"

#include <stdexcept>
#include <string>
#include <variant>

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "cashier/features/reports/domain/report_formats.h"

namespace cashier {

namespace {

void throwOn(lxw_error error, const char* step) {
  if (error != LXW_NO_ERROR) {
    throw std::runtime_error(std::string("workbook ") + step + ": " + lxw_strerror(error));
  }
}

// The cell type follows the variant's alternative, so counts and amounts stay numbers a
// spreadsheet can sum. An empty text without a format writes no cell, and the library does not
// count that as an error.
void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const ReportValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    throwOn(worksheet_write_string(sheet, row, col, csvSafe(*text).c_str(), nullptr), "cell");
  } else if (const auto* count = std::get_if<int64_t>(&value)) {
    throwOn(worksheet_write_number(sheet, row, col, static_cast<double>(*count), nullptr), "cell");
  } else {
    throwOn(worksheet_write_number(sheet, row, col, std::get<double>(value), nullptr), "cell");
  }
}

}  // namespace

QByteArray buildReportXlsx(const ReportBundle& bundle) {
  // The writer only writes to a file: build in a folder of our own, then read it.
  const QTemporaryDir folder;
  if (!folder.isValid()) throw std::runtime_error("workbook: no temporary folder");
  const QString path = folder.filePath(QStringLiteral("report.xlsx"));
  const QByteArray nativePath = QFile::encodeName(path);

  // Rows go out as they are written, so a long shift costs little memory.
  lxw_workbook_options options{};
  // In this mode a row is flushed once a later one starts, so cells have to be written row by row
  // from the top, as the loops below do.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(nativePath.constData(), &options);
  if (book == nullptr) throw std::runtime_error("workbook: cannot be created");

  const std::vector<ReportTable> tables = reportTables(bundle);
  // The writer cannot delete a sheet: the default one exists only without sections.
  if (tables.empty() && workbook_add_worksheet(book, nullptr) == nullptr) {
    workbook_close(book);
    throw std::runtime_error("workbook: no sheet");
  }
  for (const ReportTable& table : tables) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, table.name.c_str());
    if (sheet == nullptr) {
      workbook_close(book);
      throw std::runtime_error("workbook: no sheet " + table.name);
    }
    try {
      lxw_row_t row = 0;
      for (lxw_col_t col = 0; col < table.sheetHeader.size(); ++col) {
        throwOn(worksheet_write_string(sheet, row, col, table.sheetHeader[col].c_str(), nullptr),
                "header");
      }
      for (const auto& cells : table.rows) {
        ++row;
        for (lxw_col_t col = 0; col < cells.size(); ++col) writeCell(sheet, row, col, cells[col]);
      }
    } catch (...) {
      // workbook_close also frees the book; the half-filled file it leaves goes with the folder.
      workbook_close(book);
      throw;
    }
  }
  // Closing is what writes the file, so it has to come before the read, and a full disk shows up
  // here.
  throwOn(workbook_close(book), "close");

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("workbook: cannot be read back");
  QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) throw std::runtime_error("workbook: no bytes written");
  return bytes;
}

}  // namespace cashier
