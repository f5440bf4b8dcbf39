#pragma once

// Reads the export's files back as a spreadsheet program or a PDF reader
// would: the workbook unpacked and its XML parsed, the PDF through the
// poppler tools.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <QByteArray>

namespace cashier::test {

/// One cell as stored: "n" for a number (its text as written), "s" for a
/// text, with the value.
struct StoredCell {
  std::string kind;
  std::string value;
  bool operator==(const StoredCell&) const = default;
  friend void PrintTo(const StoredCell& cell, std::ostream* out) {
    *out << cell.kind << ":" << cell.value;
  }
};

struct StoredSheet {
  std::string name;
  /// Row by row, each row's cells from column A on.
  std::vector<std::vector<StoredCell>> rows;
};

/// The sheets of the workbook at `file`, in workbook order.
[[nodiscard]] std::vector<StoredSheet> readWorkbook(const std::filesystem::path& file);

/// The PDF's text (pdftotext, raw order) and its outline titles with their
/// pages (pdftohtml -xml); and its page count.
[[nodiscard]] std::string pdfText(const std::filesystem::path& file);
[[nodiscard]] std::vector<std::string> pdfOutline(const std::filesystem::path& file);
[[nodiscard]] int pdfPages(const std::filesystem::path& file);

/// Writes `bytes` to `file`.
void writeBytes(const std::filesystem::path& file, const QByteArray& bytes);

}  // namespace cashier::test
