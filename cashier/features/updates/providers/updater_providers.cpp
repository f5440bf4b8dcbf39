/*
 * Wires the update check and the update install into the provider container. The release API feeds
 * the scheduler, whose check compares the newest release with the running version, and the
 * scheduler's states go out as a stream. The install port stands apart from that chain and shares
 * only the timer factory with it.
 */
#include "cashier/features/updates/providers/updater_providers.h"

#include <exception>
#include <utility>

#include "cashier/build_info/app_info.h"
#include "cashier/core/network/network_transport.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/app_version.h"
#include "core/utils/logger.h"
#include "updater/update_framework.h"
#include "updater/velopack_adapter.h"
#include "updater/version_compare.h"

namespace cashier {

QCoro::Task<std::optional<QString>> newerReleaseVersion(std::shared_ptr<updater::ReleaseApi> api) {
  const QString running = co_await currentAppVersion();
  const std::optional<QString> latest = co_await api->latestVersion();
  // No release and a release that is not newer both give none: 1.103.13 running against a newest
  // 1.103.13 offers nothing.
  if (latest && updater::isNewerVersion(*latest, running)) co_return QString(*latest);
  co_return std::nullopt;
}

const Provider<std::shared_ptr<updater::ReleaseApi>> releaseApiProvider(
    "releaseApiProvider", [](Ref& ref) -> std::shared_ptr<updater::ReleaseApi> {
      return std::make_shared<updater::ReleaseApi>(
          updater::updateEndpoint(),
          std::make_shared<NetworkTransport>(ref.watch(timerFactoryProvider)));
    });

const Provider<std::shared_ptr<updater::UpdaterScheduler>> updaterSchedulerProvider(
    "updaterSchedulerProvider", [](Ref& ref) -> std::shared_ptr<updater::UpdaterScheduler> {
      auto api = ref.watch(releaseApiProvider);
      auto scheduler = std::make_shared<updater::UpdaterScheduler>(
          [api](updater::UpdaterScheduler::ProgressCallback, std::optional<QString>, bool) {
            // The three arguments go unused, as a check without a download has no progress to
            // report.
            return newerReleaseVersion(api);
          },
          ref.watch(timerFactoryProvider));
      // The callback holds the scheduler itself, so there is still one to stop when the container
      // disposes of the provider.
      ref.onDispose([scheduler] { scheduler->stop(); });
      scheduler->start();
      return scheduler;
    });

const StreamProvider<updater::UpdaterState> updaterStateProvider(
    "updaterStateProvider", [](Ref& ref) {
      auto scheduler = ref.watch(updaterSchedulerProvider);
      return Stream<updater::UpdaterState>(
          [scheduler](StreamHandlers<updater::UpdaterState> handlers) {
            // The current state goes first, as a listener that joins between two changes would
            // otherwise hear nothing until the next one. It must come before the next line, which
            // moves `handlers` away.
            if (handlers.onData) handlers.onData(scheduler->state());
            return scheduler->states().listen(std::move(handlers));
          });
    });

const Provider<std::shared_ptr<updater::VelopackPort>> updaterPortProvider(
    "updaterPortProvider", [](Ref& ref) -> std::shared_ptr<updater::VelopackPort> {
      auto framework = std::make_shared<updater::UpdateFramework>(
          updater::UpdateFramework::installedOptions(appVersion()),
          std::make_shared<NetworkTransport>(ref.watch(timerFactoryProvider)));
      try {
        framework->initialize(updater::cashierFeedUrl());
      } catch (const std::exception& e) {
        // Start-up goes on; installing then fails and says so.
        core::Logger::get("main").fine(std::string("update framework initialisation skipped: ") +
                                       e.what());
      }
      // The adapter is handed out even when initialize() threw, so readers of this provider get a
      // port either way.
      return std::make_shared<updater::VelopackAdapter>(std::move(framework));
    });

}  // namespace cashier
