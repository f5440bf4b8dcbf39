/*
 * Runs command-line tools as child processes and parses what they print, so that tests can compare
 * a written workbook or PDF with plain C++ values. Every read goes through one process runner,
 * which turns a failed or slow tool into an exception. For a workbook the shared strings are
 * loaded first, because a sheet's cell may hold just an index into them; then the sheets are read
 * one by one. Nothing is cached: each call starts its own processes, and unzip and the poppler
 * tools must be on the PATH.
 */
#include "cashier/features/reports/tests/report_file_reader.h"

#include <stdexcept>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace cashier::test {

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // waitForFinished also returns false when the program could not be started, so a missing tool
  // throws here as well.
  if (!process.waitForFinished(30'000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    throw std::runtime_error(program.toStdString() +
                             " failed: " + process.readAllStandardError().toStdString());
  }
  return process.readAllStandardOutput();
}

QByteArray entry(const std::filesystem::path& file, const QString& name) {
  // With -p unzip writes only the member's bytes to standard output, so the result can go straight
  // to the XML parser.
  return run(QStringLiteral("unzip"),
             {QStringLiteral("-p"), QString::fromStdString(file.string()), name});
}

// The column of a cell reference ("C12" is 2).
int columnOf(QStringView reference) {
  int column = 0;
  for (const QChar c : reference) {
    if (!c.isLetter()) break;
    // Letters are base-26 digits from 1 to 26, with no zero: "AB12" gives 1, then 1 * 26 + 2 = 28,
    // and the final minus one makes it column 27. Upper-case letters are assumed.
    column = column * 26 + (c.unicode() - 'A' + 1);
  }
  return column - 1;
}

// Control characters are stored as _xHHHH_ in the workbook's XML.
std::string decoded(const QString& stored) {
  static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
  QString out;
  qsizetype from = 0;
  for (auto it = escape.globalMatch(stored); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // For "a_x0009_b" the match spans 1 to 8: "a" is copied, then a tab is added, and the tail
    // from 8 supplies "b".
    out += stored.mid(from, m.capturedStart() - from);
    out += QChar(m.captured(1).toUShort(nullptr, 16));
    from = m.capturedEnd();
  }
  out += stored.mid(from);
  return out.toStdString();
}

std::vector<std::string> sharedStrings(const std::filesystem::path& file) {
  std::vector<std::string> strings;
  QByteArray xml;
  // unzip fails when the member is absent, so a workbook without shared strings gives an empty
  // list. An unreadable workbook passes here too, but readWorkbook's next read then throws.
  try {
    xml = entry(file, QStringLiteral("xl/sharedStrings.xml"));
  } catch (const std::runtime_error&) {
    return strings;
  }
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"t") {
      strings.push_back(decoded(reader.readElementText()));
    }
  }
  return strings;
}

StoredSheet readSheet(const QByteArray& xml, const std::vector<std::string>& strings) {
  StoredSheet sheet;
  QXmlStreamReader reader(xml);
  // Type and column are attributes of the cell element, while its value comes later in a child, so
  // both are kept between turns of the loop.
  QString type;
  int column = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (!reader.isStartElement()) continue;
    if (reader.name() == u"row") {
      sheet.rows.emplace_back();
    } else if (reader.name() == u"c") {
      type = reader.attributes().value(QStringLiteral("t")).toString();
      column = columnOf(reader.attributes().value(QStringLiteral("r")));
    } else if (reader.name() == u"v" || reader.name() == u"t") {
      const std::string text = decoded(reader.readElementText());
      auto& row = sheet.rows.back();
      // Skipped cells become entries with empty kind and value: a first value in column C resizes
      // the row to 3 and leaves A and B blank.
      if (static_cast<int>(row.size()) <= column) row.resize(column + 1);
      if (type == u"s") {
        row[column] = {"s", strings.at(std::stoul(text))};
      } else if (type == u"inlineStr" || type == u"str") {
        row[column] = {"s", text};
      } else {
        // A cell without a type is a number in this format; any type not named above is also
        // reported as "n".
        row[column] = {"n", text};
      }
    }
  }
  return sheet;
}

}  // namespace

std::vector<StoredSheet> readWorkbook(const std::filesystem::path& file) {
  const std::vector<std::string> strings = sharedStrings(file);
  QXmlStreamReader book(entry(file, QStringLiteral("xl/workbook.xml")));
  std::vector<StoredSheet> sheets;
  while (!book.atEnd()) {
    if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet") {
      const QString name = book.attributes().value(QStringLiteral("name")).toString();
      // The part's number comes from the position in workbook.xml, the first sheet being
      // sheet1.xml. The relationships are not consulted, so the writer must number its parts in
      // sheet order.
      StoredSheet sheet = readSheet(
          entry(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheets.size() + 1)), strings);
      sheet.name = name.toStdString();
      sheets.push_back(std::move(sheet));
    }
  }
  return sheets;
}

std::string pdfText(const std::filesystem::path& file) {
  return run(QStringLiteral("pdftotext"),
             {QStringLiteral("-raw"), QString::fromStdString(file.string()), QStringLiteral("-")})
      .toStdString();
}

std::vector<std::string> pdfOutline(const std::filesystem::path& file) {
  const QByteArray xml = run(QStringLiteral("pdftohtml"),
                             {QStringLiteral("-xml"), QStringLiteral("-stdout"),
                              QStringLiteral("-i"), QString::fromStdString(file.string())});
  QXmlStreamReader reader(xml);
  std::vector<std::string> titles;
  bool inOutline = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == u"outline") inOutline = true;
    if (reader.isEndElement() && reader.name() == u"outline") inOutline = false;
    if (inOutline && reader.isStartElement() && reader.name() == u"item") {
      titles.push_back(reader.readElementText().toStdString());
    }
  }
  return titles;
}

int pdfPages(const std::filesystem::path& file) {
  const QString info =
      QString::fromUtf8(run(QStringLiteral("pdfinfo"), {QString::fromStdString(file.string())}));
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

void writeBytes(const std::filesystem::path& file, const QByteArray& bytes) {
  QFile out(QString::fromStdString(file.string()));
  // A short write counts as a failure. The file is closed when `out` is destroyed, so another
  // process can read it once this returns.
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace cashier::test
