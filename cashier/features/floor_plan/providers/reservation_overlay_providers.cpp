/*
 * Serves the bookings drawn over the tables, in three parts that meet only in the cache and the
 * grid. One provider refreshes the cached reservations on a timer, one tells the time, and one
 * turns each list the cache reports into a map by table. The first two are auto-disposed, so their
 * timers run only while somebody watches.
 */
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"

#include <memory>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"

namespace cashier {

const Provider<std::monostate> reservationOverlayRefreshProvider(
    "reservationOverlayRefreshProvider",
    [](Ref& ref) {
      auto repository = ref.watch(floorPlanRepositoryProvider);
      if (!repository) return std::monostate{};
      return runPeriodically(ref, kReservationRefreshInterval, [repository](ProviderContainer&) {
        spawn(repository->refreshReservations());
      });
    },
    {.autoDispose = true});

const StreamProvider<core::DateTime> reservationTickerProvider(
    "reservationTickerProvider",
    [](Ref& ref) {
      std::shared_ptr<TimerFactory> timers = ref.watch(timerFactoryProvider);
      // `tell` owns the handler and the timers and is copied into the periodic timer, so nothing
      // in it refers to this call's locals.
      return Stream<core::DateTime>([timers](StreamHandlers<core::DateTime> handlers) {
        auto tell = [timers, onData = std::move(handlers.onData)] {
          if (onData) onData(timers->clock().now().toLocal());
        };
        // Told before the timer starts, so the times come at 0, 30 and 60 s, not first at 30 s.
        tell();
        std::shared_ptr<Timer> timer = timers->periodic(kReservationRefreshInterval, tell);
        // The timers go only after their timer.
        return StreamSubscription([timer, timers] { timer->cancel(); });
      });
    },
    {.autoDispose = true});

const StreamProvider<ReservationOverlayMap> tableReservationOverlayProvider(
    "tableReservationOverlayProvider", [](Ref& ref) {
      const auto repository = ref.watch(floorPlanRepositoryProvider);
      // A value and not an error: the tables show no bookings instead of a failure.
      if (!repository) return Stream<ReservationOverlayMap>::value({});
      return repository->watchTodayReservations().map(
          [](const FloorPlanRepository::Reservations& today) {
            return buildReservationOverlay(today);
          });
    });

}  // namespace cashier
