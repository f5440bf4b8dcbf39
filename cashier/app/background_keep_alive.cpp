// Before any Qt header: the menu's records have a field named like a Qt keyword.
#include "cashier/features/pos/providers/menu_providers.h"

#include "cashier/app/background_keep_alive.h"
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

void keepBackgroundAlive(Consumer& consumer) {
  // Each of these only keeps its timers and subscriptions going while the
  // shell lives, signed in or not.
  consumer.watch(cfdRelayBootProvider);
  consumer.watch(outboxAutoRetryProvider);
  consumer.watch(sentryContextProvider);
  consumer.watch(catalogSyncListenerProvider);
  consumer.watch(placesSyncListenerProvider);
  consumer.watch(staffSyncListenerProvider);
  consumer.watch(reservationSyncListenerProvider);
  consumer.watch(menuPeriodicSyncProvider);
  consumer.watch(shiftWatchdogBootProvider);
  consumer.watch(placesPeriodicSyncProvider);
  consumer.watch(staffPeriodicSyncProvider);
  consumer.watch(currentUserRefreshProvider);
  consumer.watch(branchSettingsPeriodicSyncProvider);
  consumer.watch(shopIdentityPeriodicSyncProvider);
  consumer.watch(preReceiptEnabledPeriodicSyncProvider);
  consumer.watch(forceCloseOrdersPeriodicSyncProvider);
  consumer.watch(tableShowElapsedPeriodicSyncProvider);
  consumer.watch(receiptTemplatesPeriodicSyncProvider);
  consumer.watch(receiptLogoPeriodicSyncProvider);
}

}  // namespace cashier
