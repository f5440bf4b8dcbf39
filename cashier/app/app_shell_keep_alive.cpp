// What the shell keeps running on every build.

// Before any Qt header: the menu's records have a field named like a Qt keyword.
#include "cashier/features/pos/providers/menu_providers.h"

#include "cashier/app/app_shell.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/telemetry/crash_reporting.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/cfd/providers/cfd_providers.h"
#include "cashier/features/floor_plan/providers/places_sync_providers.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/reservation/providers/reservation_sync_provider.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/application/shift_watchdog.h"

namespace cashier {

void AppShell::keepBackgroundAlive() {
  // Each of these only keeps its timers and subscriptions going while the
  // shell lives, signed in or not.
  m_consumer.watch(cfdRelayBootProvider);
  m_consumer.watch(outboxAutoRetryProvider);
  m_consumer.watch(sentryContextProvider);
  m_consumer.watch(catalogSyncListenerProvider);
  m_consumer.watch(placesSyncListenerProvider);
  m_consumer.watch(staffSyncListenerProvider);
  m_consumer.watch(reservationSyncListenerProvider);
  m_consumer.watch(menuPeriodicSyncProvider);
  m_consumer.watch(shiftWatchdogBootProvider);
  m_consumer.watch(placesPeriodicSyncProvider);
  m_consumer.watch(staffPeriodicSyncProvider);
  m_consumer.watch(currentUserRefreshProvider);
  m_consumer.watch(branchSettingsPeriodicSyncProvider);
  m_consumer.watch(shopIdentityPeriodicSyncProvider);
  m_consumer.watch(preReceiptEnabledPeriodicSyncProvider);
  m_consumer.watch(forceCloseOrdersPeriodicSyncProvider);
  m_consumer.watch(tableShowElapsedPeriodicSyncProvider);
  m_consumer.watch(receiptTemplatesPeriodicSyncProvider);
  m_consumer.watch(receiptLogoPeriodicSyncProvider);
}

}  // namespace cashier
