/*
 * Defines the providers for the settings repositories, the notifiers that hold branch settings and
 * device flags, and the periodic syncs that refresh them. The repositories are built from the API
 * client and are null without one, so their users have to test for that. Each sync names the
 * notifier it refreshes and shares one interval.
 */
#include "cashier/features/settings/providers/settings_providers.h"

namespace cashier {

const Provider<std::shared_ptr<SettingsRepository>> settingsRepositoryProvider(
    "settingsRepositoryProvider", [](Ref& ref) -> std::shared_ptr<SettingsRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<SettingsRepository>(std::move(api));
    });

const NotifierProvider<BranchSettingsNotifier> branchSettingsProvider("branchSettingsProvider");

// Defined after its notifier on purpose: globals in one source file are initialised from top to
// bottom, so a sync has to stand below the provider it names.
const Provider<std::monostate> branchSettingsPeriodicSyncProvider = periodicRefreshProvider(
    "branchSettingsPeriodicSyncProvider", branchSettingsProvider, kSettingsSyncInterval);

const Provider<std::shared_ptr<DeviceConfigRepository>> deviceConfigRepositoryProvider(
    "deviceConfigRepositoryProvider", [](Ref& ref) -> std::shared_ptr<DeviceConfigRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<DeviceConfigRepository>(std::move(api));
    });

const NotifierProvider<TableShowElapsedNotifier> tableShowElapsedProvider(
    "tableShowElapsedProvider");

const NotifierProvider<ForceCloseOrdersNotifier> forceCloseOrdersProvider(
    "forceCloseOrdersProvider");

const NotifierProvider<PreReceiptEnabledNotifier> preReceiptEnabledProvider(
    "preReceiptEnabledProvider");

// Has no periodic sync here, unlike the three flags above.
const NotifierProvider<OnlyPinModeNotifier> onlyPinModeProvider("onlyPinModeProvider");

// The final argument asks for a fetch at once as well; the other syncs leave it out and first
// fetch after 60 s.
const Provider<std::monostate> tableShowElapsedPeriodicSyncProvider = periodicRefreshProvider(
    "tableShowElapsedPeriodicSyncProvider", tableShowElapsedProvider, kSettingsSyncInterval, true);

const Provider<std::monostate> forceCloseOrdersPeriodicSyncProvider = periodicRefreshProvider(
    "forceCloseOrdersPeriodicSyncProvider", forceCloseOrdersProvider, kSettingsSyncInterval);

const Provider<std::monostate> preReceiptEnabledPeriodicSyncProvider = periodicRefreshProvider(
    "preReceiptEnabledPeriodicSyncProvider", preReceiptEnabledProvider, kSettingsSyncInterval);

}  // namespace cashier
