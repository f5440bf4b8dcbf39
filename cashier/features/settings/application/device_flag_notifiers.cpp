/*
 * Keeps device switches in step with the server through one shared `refresh()`, which each
 * subclass sets up with a repository method, a start value and whether to fetch at creation. An
 * answer becomes the state only when it is known and different, and then goes to
 * `afterKnownAnswer()`. The PIN-only switch uses that hook to store the answer, and seeds itself
 * from the stored value at the next start.
 */
#include "cashier/features/settings/application/device_flag_notifiers.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include <QCoro/QCoroFuture>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/data/device_config_repository.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.settings.provider");
}

}  // namespace

// With `refreshAtCreation` false, the flag keeps `initial` until some caller runs `refresh()`.
DeviceFlagNotifier::DeviceFlagNotifier(Fetch fetch, bool initial, bool refreshAtCreation)
    : m_fetch(fetch), m_initial(initial), m_refreshAtCreation(refreshAtCreation) {}

bool DeviceFlagNotifier::build() {
  if (m_refreshAtCreation) spawnOnLaterTurn(&DeviceFlagNotifier::refresh);
  return m_initial;
}

QCoro::Task<> DeviceFlagNotifier::refresh() {
  const auto alive = guard();
  const auto repository = ref().read(deviceConfigRepositoryProvider);
  if (!repository) co_return;
  auto fetching = std::invoke(m_fetch, *repository);
  const std::optional<bool> known = co_await std::move(fetching);
  if (!alive || !known) co_return;
  if (*known != state()) setState(*known);
  // Runs for an unchanged answer too: a false that matches the state is still written to the
  // PIN-only cache.
  co_await afterKnownAnswer(*known);
}

QCoro::Task<> DeviceFlagNotifier::afterKnownAnswer(bool) {
  co_return;
}

TableShowElapsedNotifier::TableShowElapsedNotifier()
    : DeviceFlagNotifier(&DeviceConfigRepository::fetchTableShowElapsed, false, false) {}

ForceCloseOrdersNotifier::ForceCloseOrdersNotifier()
    : DeviceFlagNotifier(&DeviceConfigRepository::fetchForceCloseOrders, false, true) {}

PreReceiptEnabledNotifier::PreReceiptEnabledNotifier()
    : DeviceFlagNotifier(&DeviceConfigRepository::fetchPreReceiptEnabled, true, true) {}

OnlyPinModeNotifier::OnlyPinModeNotifier()
    : DeviceFlagNotifier(&DeviceConfigRepository::fetchOnlyPin, false, false) {}

bool OnlyPinModeNotifier::build() {
  spawnOnLaterTurn(&OnlyPinModeNotifier::seedFromCache);
  return DeviceFlagNotifier::build();
}

QCoro::Task<> OnlyPinModeNotifier::seedFromCache() {
  if (m_seeded) co_return;
  // Set before the read, so a read that throws is not tried again.
  m_seeded = true;
  try {
    const auto preferences = ref().read(preferencesProvider);
    // Only a stored true has an effect; a stored false or a missing value leaves the state alone.
    if (preferences->getBool(kOnlyPinCacheKey).value_or(false) && !state()) setState(true);
  } catch (...) {
    logger().fine("onlyPin cache seed failed: " + describeError(std::current_exception()));
  }
}

QCoro::Task<> OnlyPinModeNotifier::afterKnownAnswer(bool value) {
  // Nothing thrown by the save leaves this coroutine, so `refresh()` completes normally even when
  // the cache fails.
  std::exception_ptr error;
  try {
    const auto preferences = ref().read(preferencesProvider);
    if (!co_await preferences->setBool(std::string(kOnlyPinCacheKey), value)) {
      logger().fine("onlyPin cache save failed: the preference file did not take the write");
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) logger().fine("onlyPin cache save failed: " + describeError(error));
}

}  // namespace cashier
