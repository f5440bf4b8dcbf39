#pragma once

#include <chrono>
#include <memory>
#include <string_view>
#include <variant>

#include "cashier/core/async/exception_boundary.h"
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
inline const auto branchSettingsPeriodicSyncProvider = Provider<std::monostate>(
    "branchSettingsPeriodicSyncProvider",
    [](Ref& ref) {
      return runPeriodically(ref, kSettingsSyncInterval, [](ProviderContainer& c) {
        spawn(c.read(branchSettingsProvider.notifier()).refresh());
      });
    },
    {.autoDispose = true});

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

/// Fetches "tableShowElapsed" at once, then every 60 s while it exists.
inline const auto tableShowElapsedPeriodicSyncProvider = Provider<std::monostate>(
    "tableShowElapsedPeriodicSyncProvider",
    [](Ref& ref) {
      spawn(ref.read(tableShowElapsedProvider.notifier()).refresh());
      return runPeriodically(ref, kSettingsSyncInterval, [](ProviderContainer& c) {
        spawn(c.read(tableShowElapsedProvider.notifier()).refresh());
      });
    },
    {.autoDispose = true});

/// Fetches "forceCloseOrders" every 60 s while it exists.
inline const auto forceCloseOrdersPeriodicSyncProvider = Provider<std::monostate>(
    "forceCloseOrdersPeriodicSyncProvider",
    [](Ref& ref) {
      return runPeriodically(ref, kSettingsSyncInterval, [](ProviderContainer& c) {
        spawn(c.read(forceCloseOrdersProvider.notifier()).refresh());
      });
    },
    {.autoDispose = true});

/// Fetches "preReceiptEnabled" every 60 s while it exists.
inline const auto preReceiptEnabledPeriodicSyncProvider = Provider<std::monostate>(
    "preReceiptEnabledPeriodicSyncProvider",
    [](Ref& ref) {
      return runPeriodically(ref, kSettingsSyncInterval, [](ProviderContainer& c) {
        spawn(c.read(preReceiptEnabledProvider.notifier()).refresh());
      });
    },
    {.autoDispose = true});

}  // namespace cashier
