/*
 * Records each check and install, then answers it from the public fields, suspending on a signal
 * while its hold flag is set. Finishing emits that signal, which ends those waiting and is not
 * remembered for later ones. An empty text means success.
 */
#include "test_support/fake_velopack_port.h"

#include <QCoroSignal>
#include <stdexcept>

namespace test_support {

QCoro::Task<std::optional<QString>> FakeVelopackPort::checkAndDownload(
    updater::UpdateChannelOptions options) {
  checks.push_back(options);
  if (holdChecks) {
    const QString failure = co_await qCoro(this, &FakeVelopackPort::checkFinished);
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
  }
  // Read after the hold, so the test can still set the failure or answer while the check waits.
  if (checkFailure) throw std::runtime_error(checkFailure->toStdString());
  co_return std::optional<QString>(checkAnswer);
}

QCoro::Task<> FakeVelopackPort::applyAndRestart(updater::UpdateChannelOptions options) {
  ++applyCalls;
  applies.push_back(options);
  // A preset failure throws at once, even when installs are held.
  if (applyFailure) throw std::runtime_error(applyFailure->toStdString());
  if (!holdInstalls) co_return;
  const QString failure = co_await qCoro(this, &FakeVelopackPort::finished);
  if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

void FakeVelopackPort::finish(std::optional<QString> failure) {
  emit finished(failure.value_or(QString()));
}

void FakeVelopackPort::finishCheck(std::optional<QString> failure) {
  emit checkFinished(failure.value_or(QString()));
}

}  // namespace test_support
