/*
 * Keeps the cached rooms and tables fresh in two ways, by the server's pushes and by a timer, both
 * ending in the same refresh of rooms first and tables second. Each provider gives an empty value
 * and works only through what it starts, so it has to be kept alive to have an effect. A new
 * repository rebuilds both.
 */
#include "cashier/features/floor_plan/providers/places_sync_providers.h"

#include <memory>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/stream.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"

namespace cashier {

namespace {

// Failures are the repository's to log; the next sync tries again.
QCoro::Task<> refreshPlaces(std::shared_ptr<FloorPlanRepository> repository) {
  (void)co_await repository->refreshRooms();
  (void)co_await repository->refreshAllTables();
}

// Both parameters are values, so they live in the coroutine across its waits. The guard is tested
// after the turn: a provider disposed in between starts no refresh.
QCoro::Task<> refreshPlacesOnLaterTurn(std::shared_ptr<FloorPlanRepository> repository,
                                       LifetimeGuard asked) {
  co_await laterTurn();
  if (!asked) co_return;
  co_await refreshPlaces(std::move(repository));
}

}  // namespace

const Provider<std::monostate> placesSyncListenerProvider(
    "placesSyncListenerProvider", [](Ref& ref) {
      const auto client = ref.watch(wsClientProvider);
      auto repository = ref.watch(floorPlanRepositoryProvider);
      if (!client || !repository) return std::monostate{};
      auto listening = std::make_shared<StreamSubscription>(
          client->messages()
              .where(detail::typeIsOneOf({"places.updated", "catalog.updated"}))
              .listen([repository, asked = ref.guard()](const core::WsMessage&) {
                spawn(refreshPlacesOnLaterTurn(repository, asked));
              }));
      // Without this, a rebuild for a new client or repository would leave the old subscription
      // listening, and one push could start two refreshes.
      ref.onDispose([listening] { listening->cancel(); });
      return std::monostate{};
    });

const Provider<std::monostate> placesPeriodicSyncProvider(
    "placesPeriodicSyncProvider", [](Ref& ref) {
      auto repository = ref.watch(floorPlanRepositoryProvider);
      if (!repository) return std::monostate{};
      return runPeriodically(ref, kPlacesSyncInterval, [repository](ProviderContainer&) {
        spawn(refreshPlaces(repository));
      });
    });

}  // namespace cashier
