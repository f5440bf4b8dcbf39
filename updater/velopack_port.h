#pragma once

#include <optional>

#include <QCoro/QCoroTask>
#include <QString>

namespace updater {

/// Which releases an update may take: those of `channel` (the default
/// channel when none), older ones too with `allowDowngrade`.
struct UpdateChannelOptions {
  std::optional<QString> channel{};
  bool allowDowngrade = false;
};

/// The desktop update framework as the till uses it.
class VelopackPort {
 public:
  virtual ~VelopackPort() = default;

  /// Downloads the newest release of the channel and answers its version;
  /// none when the channel offers nothing to install. Throws on failure.
  virtual QCoro::Task<std::optional<QString>> checkAndDownload(UpdateChannelOptions options) = 0;
  /// Installs the newest release of the channel and restarts into it, so that
  /// nothing after it runs on success. Throws on failure.
  virtual QCoro::Task<> applyAndRestart(UpdateChannelOptions options) = 0;
};

}  // namespace updater
