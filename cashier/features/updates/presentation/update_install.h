#pragma once

#include <memory>

#include <QCoro/QCoroTask>

class QWidget;

namespace updater {
class VelopackPort;
}

namespace cashier {

class AppLocalizations;

/// Installs the update that is ready on the default channel and restarts into
/// it: on success nothing after it runs. Answers false when the install
/// failed, which leaves the till running as it was.
QCoro::Task<bool> installReadyUpdate(std::shared_ptr<updater::VelopackPort> port);

/// The message bar of a failed install, above the version pill of `context`'s
/// navigator.
void showInstallFailure(QWidget* context, const AppLocalizations& l10n);

}  // namespace cashier
