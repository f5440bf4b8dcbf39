#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace test_support {

/// A file of an update package as a test writes it; the path is taken as it
/// is, so a test can write one that leaves its folder.
struct PackageFile {
  QByteArray path;
  QByteArray data;
  bool executable = false;
};

/// The bytes of an update package in the update layer's format.
[[nodiscard]] QByteArray updatePackage(const std::vector<PackageFile>& files);

/// One release of an update feed: the package's address, its size and its
/// SHA-256 as the feed states them (those of `package` unless changed).
[[nodiscard]] nlohmann::ordered_json feedRelease(const QString& version, const QString& address,
                                                 const QByteArray& package);

/// A feed of these releases, oldest first: {"releases": [...]}.
[[nodiscard]] nlohmann::ordered_json feedOf(std::vector<nlohmann::ordered_json> releases);

}  // namespace test_support
