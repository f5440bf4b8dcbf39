/*
 * Turns the raw bytes of a package into a list of entries held in memory, or throws UpdateError
 * before any entry reaches the caller. A forward-only reader hands out the fields in stored order,
 * and readUpdatePackage checks paths and duplicates as it goes. The checks that need the whole
 * package, for trailing bytes and for files used as folders, run after the loop. Nothing here
 * writes to disk.
 */
#include "updater/update_package.h"

#include <cstring>
#include <set>

#include <QStringList>

namespace updater {
namespace {

// Reads big-endian numbers and byte runs, refusing to run past the end.
class PackageReader {
 public:
  explicit PackageReader(const QByteArray& bytes) : m_bytes(bytes) {}

  quint64 number(int width) {
    const QByteArray raw = take(width);
    quint64 value = 0;
    for (const char c : raw) value = (value << 8) | static_cast<unsigned char>(c);
    return value;
  }

  QByteArray take(quint64 count) {
    // Compares with the bytes left rather than adding count to m_at, so a 64-bit length near its
    // maximum cannot wrap round and pass. m_at never exceeds the size, which keeps the difference
    // from going negative.
    if (count > static_cast<quint64>(m_bytes.size() - m_at)) {
      throw UpdateError("the update package is cut short");
    }
    const QByteArray part = m_bytes.mid(m_at, static_cast<qsizetype>(count));
    m_at += static_cast<qsizetype>(count);
    return part;
  }

  [[nodiscard]] bool atEnd() const { return m_at == m_bytes.size(); }

 private:
  const QByteArray& m_bytes;
  qsizetype m_at = 0;
};

}  // namespace

bool isSafePackagePath(const QString& path) {
  if (path.isEmpty() || path.startsWith(u'/')) return false;
  for (const QChar c : path) {
    if (c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  for (const QString& step : path.split(u'/')) {
    if (step.isEmpty() || step == u"." || step == u"..") return false;
  }
  return true;
}

std::vector<PackageEntry> readUpdatePackage(const QByteArray& bytes) {
  PackageReader reader(bytes);
  const qsizetype magicSize = static_cast<qsizetype>(std::strlen(kPackageMagic));
  if (reader.take(static_cast<quint64>(magicSize)) != QByteArray(kPackageMagic, magicSize)) {
    throw UpdateError("not an update package");
  }
  const quint64 count = reader.number(4);
  std::vector<PackageEntry> entries;
  std::set<QString> files;
  for (quint64 i = 0; i < count; ++i) {
    PackageEntry entry;
    const QByteArray rawPath = reader.take(reader.number(2));
    entry.path = QString::fromUtf8(rawPath);
    // fromUtf8 puts a replacement character in place of invalid bytes, so a path that is not valid
    // UTF-8 does not survive the round trip unchanged.
    if (entry.path.toUtf8() != rawPath || !isSafePackagePath(entry.path)) {
      throw UpdateError("the update package holds a path outside its folder: " +
                        rawPath.toStdString());
    }
    entry.executable = (reader.number(1) & 1U) != 0;
    entry.data = reader.take(reader.number(8));
    if (!files.insert(entry.path).second) {
      throw UpdateError("the update package repeats " + rawPath.toStdString());
    }
    entries.push_back(std::move(entry));
  }
  if (!reader.atEnd()) throw UpdateError("the update package has bytes after its last entry");
  // A file cannot also be a folder of another entry.
  for (const auto& entry : entries) {
    // For "a/b/c" this looks up "a/b" and then "a". It needs the complete set of files, so that
    // the order of the entries does not matter.
    QString folder = entry.path;
    while (folder.contains(u'/')) {
      folder = folder.section(u'/', 0, -2);
      if (files.contains(folder)) {
        throw UpdateError("the update package uses a file as a folder: " + folder.toStdString());
      }
    }
  }
  return entries;
}

}  // namespace updater
