/*
 * Carries start-up through the reporting gate and gathers the context that reports would be tagged
 * with. The gate answers false, so runWithSentry logs and then awaits the bootstrap.
 * sentryContextProvider joins two sources, the connection and the signed-in user, in one shared
 * snapshot, and a change of either passes the whole snapshot to the configurator read from its own
 * provider.
 */
#include "cashier/core/telemetry/crash_reporting.h"

#include <memory>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "core/enums/wire_enum.h"
#include "core/utils/logger.h"

namespace cashier {

QCoro::Task<bool> shouldEnableSentry() {
  co_return false;
}

// Taking `bootstrap` by value keeps its captures in this coroutine's frame while it is suspended.
QCoro::Task<> runWithSentry(std::function<QCoro::Task<>()> bootstrap) {
  const bool enabled = co_await shouldEnableSentry();
  if (!enabled) {
    core::Logger::get("cashier.telemetry").info("Sentry disabled (DSN empty or user opt-out)");
  }
  co_await bootstrap();
}

QCoro::Task<> configureSentryUser(SentryUser /*user*/) {
  co_return;
}

const Provider<std::monostate> sentryContextProvider("sentryContextProvider", [](Ref& ref) {
  struct Latest {
    std::optional<ConnectionConfig> connection;
    std::optional<core::User> user;
  };
  // Seeded with both values before listening: the first listener calls back at once, and would
  // otherwise hand over a signed-in user as absent.
  auto latest = std::make_shared<Latest>(
      Latest{ref.read(connectionConfigProvider), ref.read(currentUserProvider)});
  const auto handOver = [latest, configure = ref.read(sentryUserConfiguratorProvider)] {
    // An empty device id counts as no connection, since it is the one field a SentryUser cannot
    // leave out.
    if (!latest->connection || latest->connection->cashierDeviceId.empty()) return;
    SentryUser user{latest->connection->cashierDeviceId, std::nullopt, std::nullopt, std::nullopt};
    if (latest->user) {
      user.userId = latest->user->id;
      user.userName = latest->user->name;
      user.role = std::string(core::enumName(latest->user->role));
    }
    spawn(configure(std::move(user)));
  };
  ref.listen(
      connectionConfigProvider,
      [latest, handOver](const std::optional<ConnectionConfig>& next) {
        latest->connection = next;
        handOver();
      },
      true);
  ref.listen(
      currentUserProvider,
      [latest, handOver](const std::optional<core::User>& next) {
        latest->user = next;
        handOver();
      },
      true);
  return std::monostate{};
});

const Provider<std::function<QCoro::Task<>(SentryUser)>> sentryUserConfiguratorProvider(
    "sentryUserConfiguratorProvider",
    [](Ref&) -> std::function<QCoro::Task<>(SentryUser)> { return configureSentryUser; });

}  // namespace cashier
