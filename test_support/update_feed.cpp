/*
 * Builds update packages and the JSON feed that announces them. A package is the magic, a file
 * count, then for each file its path length, path, executable flag, data length and data.
 */
#include "test_support/update_feed.h"

#include <cstring>

#include <QCryptographicHash>
#include <nlohmann/json.hpp>

#include "updater/update_package.h"

namespace test_support {
namespace {

// Writes the number with its highest byte first: 258 in width 2 becomes 0x01 0x02. Bytes above the
// width are dropped.
void appendNumber(QByteArray& into, quint64 value, int width) {
  for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
    into.append(static_cast<char>((value >> shift) & 0xFFU));
  }
}

}  // namespace

QByteArray updatePackage(const std::vector<PackageFile>& files) {
  QByteArray bytes(updater::kPackageMagic,
                   static_cast<qsizetype>(std::strlen(updater::kPackageMagic)));
  appendNumber(bytes, files.size(), 4);
  for (const auto& file : files) {
    appendNumber(bytes, static_cast<quint64>(file.path.size()), 2);
    bytes.append(file.path);
    appendNumber(bytes, file.executable ? 1 : 0, 1);
    appendNumber(bytes, static_cast<quint64>(file.data.size()), 8);
    bytes.append(file.data);
  }
  return bytes;
}

// Size and hash are taken from the given bytes, so a test can state wrong ones by changing the
// returned object.
nlohmann::ordered_json feedRelease(const QString& version, const QString& address,
                                   const QByteArray& package) {
  return {{"version", version.toStdString()},
          {"package", address.toStdString()},
          {"size", package.size()},
          {"sha256",
           QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex().toStdString()}};
}

nlohmann::ordered_json feedOf(std::vector<nlohmann::ordered_json> releases) {
  nlohmann::ordered_json feed = nlohmann::ordered_json::object();
  // Set up as an array first, so that no releases gives [] and not a missing key.
  feed["releases"] = nlohmann::ordered_json::array();
  for (auto& release : releases) feed["releases"].push_back(std::move(release));
  return feed;
}

}  // namespace test_support
