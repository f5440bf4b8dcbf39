/*
 * Links the WebSocket messages to provider invalidation: a matching message spawns a coroutine,
 * which waits a turn and then runs the invalidation table.
 */
#include "cashier/features/reservation/providers/reservation_sync_provider.h"

#include <memory>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/reservation/providers/reservation_providers.h"

namespace cashier {

namespace {

QCoro::Task<> refreshSurfacesOnLaterTurn(ProviderContainer* container, LifetimeGuard asked) {
  co_await laterTurn();
  // The container is a raw pointer, so the guard is tested after the wait and before the pointer
  // is used.
  if (!asked) co_return;
  for (const auto invalidate : kReservationSurfaceProviders) invalidate(*container);
}

}  // namespace

const Provider<std::monostate> reservationSyncListenerProvider(
    "reservationSyncListenerProvider", [](Ref& ref) {
      const auto client = ref.watch(wsClientProvider);
      if (!client) return std::monostate{};
      ProviderContainer* container = &ref.container();
      auto listening = std::make_shared<StreamSubscription>(
          client->messages()
              .where(detail::typeBeginsWith("reservation."))
              .listen([container, asked = ref.guard()](const core::WsMessage&) {
                spawn(refreshSurfacesOnLaterTurn(container, asked));
              }));
      // The callback's copy of the shared pointer keeps the subscription alive once this function
      // has returned, and disposal cancels it.
      ref.onDispose([listening] { listening->cancel(); });
      return std::monostate{};
    });

}  // namespace cashier
