#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "updater/velopack_port.h"

namespace test_support {

/// The update framework for screens: it counts the installs asked of it,
/// holds each one until `finish` when told to, and fails it when given a
/// failure. It never restarts anything.
class FakeVelopackPort : public QObject, public updater::VelopackPort {
  Q_OBJECT

 public:
  QCoro::Task<std::optional<QString>> checkAndDownload(
      updater::UpdateChannelOptions options) override;
  QCoro::Task<> applyAndRestart(updater::UpdateChannelOptions options) override;

  /// Ends the installs that are held, failing them with `failure` when given.
  void finish(std::optional<QString> failure);

  bool holdInstalls = false;
  int applyCalls = 0;

 signals:
  void finished(const QString& failure);
};

}  // namespace test_support
