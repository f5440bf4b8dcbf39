/*
 * Loads the branch settings from the server and publishes them, together with the currency that
 * the process formats amounts in. `build()` hands out empty settings at once and leaves the fetch
 * to a later task. The first load and each refresh meet in `apply()`, while `m_loaded` decides
 * whether a first load is still needed.
 */
#include "cashier/features/settings/application/branch_settings_notifier.h"

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/data/branch_money_cache.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/constants/app_constants.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.settings.provider");
}

}  // namespace

BranchSettings BranchSettingsNotifier::build() {
  spawnOnLaterTurn(&BranchSettingsNotifier::ensureLoaded);
  return BranchSettings();
}

QCoro::Task<> BranchSettingsNotifier::ensureLoaded() {
  if (m_loaded) co_return;
  // Set before the await, so a second call during the fetch returns at once. The failure paths
  // clear it again.
  m_loaded = true;
  const auto alive = guard();
  const auto repository = ref().read(settingsRepositoryProvider);
  if (!repository) {
    m_loaded = false;
    co_return;
  }
  auto result = co_await repository->fetchServerSettings();
  // The notifier may be gone after the await, so no member is touched before this check.
  if (!alive) co_return;
  if (!result) {
    logger().warning("branch settings load failed: " + result.failure().message());
    m_loaded = false;
    co_return;
  }
  apply(std::move(result).value());
}

QCoro::Task<> BranchSettingsNotifier::refresh() {
  const auto alive = guard();
  const auto repository = ref().read(settingsRepositoryProvider);
  if (!repository) co_return;
  auto result = co_await repository->fetchServerSettings();
  if (!alive) co_return;
  if (!result) {
    logger().warning("branch settings refresh failed: " + result.failure().message());
    co_return;
  }
  m_loaded = true;
  apply(std::move(result).value());
}

void BranchSettingsNotifier::apply(nlohmann::json object) {
  BranchSettings settings(std::move(object));
  // The currency is set before `setState()`, so watchers that rebuild on the new state already
  // format with it. The cache receives what the constants hold afterwards.
  core::AppConstants::setCurrencyCode(settings.currencyCode());
  core::AppConstants::setShowCurrency(settings.showCurrency());
  spawn(saveBranchMoneyToCache(ref().read(preferencesProvider), core::AppConstants::currencyCode(),
                               core::AppConstants::showCurrency()));
  setState(std::move(settings));
}

}  // namespace cashier
