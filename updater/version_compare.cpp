/*
 * Orders versions by their numeric parts, picks the newest from a list, and builds and vets the
 * text of rollback channels. A comparison splits both texts into digit strings and walks them
 * position by position. The list functions rest on that same comparison, so they share its
 * treatment of suffixes and unreadable texts.
 */
#include "updater/version_compare.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

namespace updater {
namespace {

// The numbers of a version as digit strings without leading zeros, so that
// numbers of any length compare without overflowing; none when the text is
// not a version.
std::optional<std::vector<QString>> versionNumbers(const QString& text) {
  // Both cuts together reduce "1.4.0-rc+7" to "1.4.0".
  const QString core = text.section(u'+', 0, 0).section(u'-', 0, 0).trimmed();
  if (core.isEmpty()) return std::nullopt;
  std::vector<QString> numbers;
  for (const QString& piece : core.split(u'.')) {
    if (piece.isEmpty()) return std::nullopt;
    const bool digits =
        std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits) return std::nullopt;
    // Stops before the last digit, so that "000" becomes "0" rather than an empty string; "007"
    // becomes "7".
    qsizetype first = 0;
    while (first < piece.size() - 1 && piece[first] == u'0') ++first;
    numbers.push_back(piece.mid(first));
  }
  return numbers;
}

int compareNumbers(const QString& a, const QString& b) {
  // Relies on leading zeros being gone: the longer string is then the larger number, so "10" beats
  // "9", and equal lengths compare digit by digit.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

bool isNewerVersion(const QString& candidate, const QString& current) {
  const auto a = versionNumbers(candidate);
  const auto b = versionNumbers(current);
  if (!a || !b) return false;
  const QString zero = QStringLiteral("0");
  for (std::size_t i = 0, n = std::max(a->size(), b->size()); i < n; ++i) {
    const QString& x = i < a->size() ? (*a)[i] : zero;
    const QString& y = i < b->size() ? (*b)[i] : zero;
    if (const int order = compareNumbers(x, y); order != 0) return order > 0;
  }
  return false;
}

std::optional<std::size_t> indexOfLatest(const std::vector<QString>& versions) {
  if (versions.empty()) return std::nullopt;
  std::size_t kept = 0;
  for (std::size_t i = 1; i < versions.size(); ++i) {
    // The comparison is strict, so equal versions keep the earlier position: "1.2", "1.3", "1.3.0"
    // gives index 1.
    if (isNewerVersion(versions[i], versions[kept])) kept = i;
  }
  return kept;
}

std::optional<QString> latestVersion(const std::vector<ReleaseVersion>& releases) {
  std::vector<QString> versions;
  versions.reserve(releases.size());
  for (const auto& release : releases) versions.push_back(release.version);
  const auto index = indexOfLatest(versions);
  if (!index) return std::nullopt;
  return versions[*index];
}

QString rollbackChannel(const QString& version) {
  return QStringLiteral("win-v") + version;
}

// Allows one suffix only: "1.2.3-rc.1" passes, while "1.2.3-rc+5" does not, since "+" is not among
// the characters inside a suffix.
bool isChannelSafeVersion(const QString& version) {
  // Anchored at both ends: a "$" would still let a final line break through.
  static const QRegularExpression kPattern(QRegularExpression::anchoredPattern(
      QStringLiteral("[0-9]+(\\.[0-9]+)*([-+][A-Za-z0-9.-]+)?")));
  return kPattern.match(version).hasMatch();
}

}  // namespace updater
