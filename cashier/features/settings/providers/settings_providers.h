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
extern const Provider<std::shared_ptr<SettingsRepository>> settingsRepositoryProvider;

extern const NotifierProvider<BranchSettingsNotifier> branchSettingsProvider;

/// While it exists, the branch settings are refreshed every 60 s (not at once).
extern const Provider<std::monostate> branchSettingsPeriodicSyncProvider;

/// The device's flags over the API client; none while there is no client.
extern const Provider<std::shared_ptr<DeviceConfigRepository>> deviceConfigRepositoryProvider;

extern const NotifierProvider<TableShowElapsedNotifier> tableShowElapsedProvider;
extern const NotifierProvider<ForceCloseOrdersNotifier> forceCloseOrdersProvider;
extern const NotifierProvider<PreReceiptEnabledNotifier> preReceiptEnabledProvider;
extern const NotifierProvider<OnlyPinModeNotifier> onlyPinModeProvider;

/// Fetch their flag every 60 s while they exist; the elapsed time also at once.
extern const Provider<std::monostate> tableShowElapsedPeriodicSyncProvider;
extern const Provider<std::monostate> forceCloseOrdersPeriodicSyncProvider;
extern const Provider<std::monostate> preReceiptEnabledPeriodicSyncProvider;

}  // namespace cashier
