#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

namespace updater {

/// One published release of the release list.
struct ReleaseVersion {
  QString version;
  std::optional<QString> notesMd;
  std::optional<QDateTime> publishedAt;

  bool operator==(const ReleaseVersion&) const = default;
};

}  // namespace updater
