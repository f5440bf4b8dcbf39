#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "updater/velopack_port.h"

namespace test_support {

/// The update framework for screens: it records the checks and installs
/// asked of it with their options, answers a check with `checkAnswer` or
/// fails it with `checkFailure`, holds each check or install until
/// `finishCheck` or `finish` when told to, and fails an install when given a
/// failure. It never downloads or restarts anything.
class FakeVelopackPort : public QObject, public updater::VelopackPort {
  Q_OBJECT

 public:
  QCoro::Task<std::optional<QString>> checkAndDownload(
      updater::UpdateChannelOptions options) override;
  QCoro::Task<> applyAndRestart(updater::UpdateChannelOptions options) override;

  /// Ends the installs that are held, failing them with `failure` when given.
  void finish(std::optional<QString> failure);
  /// Ends the checks that are held, failing them with `failure` when given.
  void finishCheck(std::optional<QString> failure);

  bool holdInstalls = false;
  bool holdChecks = false;
  std::optional<QString> checkAnswer{};
  std::optional<QString> checkFailure{};
  std::optional<QString> applyFailure{};
  int applyCalls = 0;
  std::vector<updater::UpdateChannelOptions> checks{};
  std::vector<updater::UpdateChannelOptions> applies{};

 signals:
  void finished(const QString& failure);
  void checkFinished(const QString& failure);
};

}  // namespace test_support
