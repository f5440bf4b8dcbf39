#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "updater/release_api.h"
#include "updater/updater_scheduler.h"
#include "updater/updater_state.h"
#include "updater/velopack_port.h"

namespace cashier {

/// The check the scheduler runs: the newest release when it is newer than the
/// running version, else none. It downloads nothing; the update framework
/// fetches the release when the user installs it.
QCoro::Task<std::optional<QString>> newerReleaseVersion(std::shared_ptr<updater::ReleaseApi> api);

/// The release list of the update service.
extern const Provider<std::shared_ptr<updater::ReleaseApi>> releaseApiProvider;
/// The one update check of the process, already started; stopped on disposal.
extern const Provider<std::shared_ptr<updater::UpdaterScheduler>> updaterSchedulerProvider;
/// The scheduler's current state, then every state it emits.
extern const StreamProvider<updater::UpdaterState> updaterStateProvider;
/// The desktop update framework, initialised with the cashier feed.
extern const Provider<std::shared_ptr<updater::VelopackPort>> updaterPortProvider;

}  // namespace cashier
