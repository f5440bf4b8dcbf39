#include "test_support/fake_velopack_port.h"

#include <QCoroSignal>
#include <stdexcept>

namespace test_support {

QCoro::Task<std::optional<QString>> FakeVelopackPort::checkAndDownload(
    updater::UpdateChannelOptions) {
  co_return std::nullopt;
}

QCoro::Task<> FakeVelopackPort::applyAndRestart(updater::UpdateChannelOptions) {
  ++applyCalls;
  if (!holdInstalls) co_return;
  const QString failure = co_await qCoro(this, &FakeVelopackPort::finished);
  if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

void FakeVelopackPort::finish(std::optional<QString> failure) {
  emit finished(failure.value_or(QString()));
}

}  // namespace test_support
