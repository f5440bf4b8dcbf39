#pragma once

#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QString>

namespace updater {

/// What the update layer refuses to install, with why.
class UpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One file of an update package, at a path relative to the version folder.
struct PackageEntry {
  QString path;
  QByteArray data;
  bool executable = false;
};

/// The package format of the update layer: the magic "CSHRPKG1", the number
/// of entries (32 bits), then per entry the path's length (16 bits) and its
/// UTF-8 bytes ("/" between folders), a flag byte (1: executable), the data's
/// length (64 bits) and the data; big-endian, nothing after the last entry.
inline constexpr char kPackageMagic[] = "CSHRPKG1";

/// Whether `path` names a file inside the folder it is unpacked into:
/// relative, with no empty, "." or ".." step, no backslash, drive or
/// control character.
[[nodiscard]] bool isSafePackagePath(const QString& path);

/// The entries of a package. Throws UpdateError for a package that is cut
/// short, carries bytes after its last entry, repeats a path or holds a path
/// that would leave its folder.
[[nodiscard]] std::vector<PackageEntry> readUpdatePackage(const QByteArray& bytes);

}  // namespace updater
