#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/features/settings/application/branch_settings_notifier.h"
#include "cashier/features/settings/application/device_flag_notifiers.h"
#include "cashier/features/settings/data/device_config_repository.h"
#include "cashier/features/settings/data/settings_repository.h"

namespace cashier {

/// How often the app shell's syncs refresh the branch settings and the polled flags.
inline constexpr std::chrono::seconds kSettingsSyncInterval{60};

/// The last known "onlyPin", for the sign-in screen at the next start.
inline constexpr std::string_view kOnlyPinCacheKey = "pos.device.onlyPin";

/// The branch settings over the API client; none while there is no client.
inline const auto settingsRepositoryProvider = Provider<std::shared_ptr<SettingsRepository>>(
    "settingsRepositoryProvider", [](Ref& ref) -> std::shared_ptr<SettingsRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<SettingsRepository>(std::move(api));
    });

inline const auto branchSettingsProvider =
    NotifierProvider<BranchSettingsNotifier>("branchSettingsProvider");

/// While it exists, the branch settings are refreshed every 60 s (not at once).
inline const auto branchSettingsPeriodicSyncProvider = periodicRefreshProvider(
    "branchSettingsPeriodicSyncProvider", branchSettingsProvider, kSettingsSyncInterval);

/// The device's flags over the API client; none while there is no client.
inline const auto deviceConfigRepositoryProvider =
    Provider<std::shared_ptr<DeviceConfigRepository>>(
        "deviceConfigRepositoryProvider", [](Ref& ref) -> std::shared_ptr<DeviceConfigRepository> {
          auto api = ref.watch(apiClientProvider);
          if (!api) return nullptr;
          return std::make_shared<DeviceConfigRepository>(std::move(api));
        });

inline const auto tableShowElapsedProvider =
    NotifierProvider<TableShowElapsedNotifier>("tableShowElapsedProvider");
inline const auto forceCloseOrdersProvider =
    NotifierProvider<ForceCloseOrdersNotifier>("forceCloseOrdersProvider");
inline const auto preReceiptEnabledProvider =
    NotifierProvider<PreReceiptEnabledNotifier>("preReceiptEnabledProvider");
inline const auto onlyPinModeProvider =
    NotifierProvider<OnlyPinModeNotifier>("onlyPinModeProvider");

/// Fetch their flag every 60 s while they exist; the elapsed time also at once.
inline const auto tableShowElapsedPeriodicSyncProvider = periodicRefreshProvider(
    "tableShowElapsedPeriodicSyncProvider", tableShowElapsedProvider, kSettingsSyncInterval, true);
inline const auto forceCloseOrdersPeriodicSyncProvider = periodicRefreshProvider(
    "forceCloseOrdersPeriodicSyncProvider", forceCloseOrdersProvider, kSettingsSyncInterval);
inline const auto preReceiptEnabledPeriodicSyncProvider = periodicRefreshProvider(
    "preReceiptEnabledPeriodicSyncProvider", preReceiptEnabledProvider, kSettingsSyncInterval);

}  // namespace cashier
