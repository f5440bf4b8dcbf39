/*
 * Puts the reservation repository and its two reads into the provider graph. Both reads pass
 * through the same two helpers, one throwing when there is no repository and one throwing when the
 * result is a failure, so a load ends in a list or in an error. The table at the end holds the
 * invalidations to run on a container after a change.
 */
#include "cashier/features/reservation/providers/reservation_providers.h"

#include <utility>

#include "cashier/core/errors/failure.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/reservation/data/reservation_repository.h"

namespace cashier {

namespace {

using Reservations = ReservationRepository::Reservations;

std::shared_ptr<ReservationRepository> requireRepository(Ref& ref) {
  auto repository = ref.watch(reservationRepositoryProvider);
  if (!repository) throw NetworkFailure("API klient hali tayyor emas");
  return repository;
}

Reservations valueOrThrow(Result<Reservations> listed) {
  // `raise` has to leave by throwing, since the next line takes a value that a failed result does
  // not hold.
  if (!listed) listed.failure().raise();
  return std::move(listed).value();
}

}  // namespace

const Provider<std::shared_ptr<ReservationRepository>> reservationRepositoryProvider(
    "reservationRepositoryProvider", [](Ref& ref) -> std::shared_ptr<ReservationRepository> {
      auto api = ref.watch(apiClientProvider);
      // A missing client gives a null repository and no error, so whoever reads this provider has
      // to test for null.
      if (!api) return nullptr;
      return std::make_shared<ReservationRepository>(std::move(api),
                                                     ref.watch(timerFactoryProvider));
    });

const FutureProvider<Reservations> reservationsAllProvider(
    "reservationsAllProvider", [](Ref& ref) -> QCoro::Task<Reservations> {
      // `ref` is used only before the first suspension, and the local shared pointer keeps the
      // repository alive while the request runs.
      const auto repository = requireRepository(ref);
      Result<Reservations> listed = co_await repository->all();
      co_return valueOrThrow(std::move(listed));
    });

const FutureProviderFamily<Reservations, core::DateTime, LocalDateHash> reservationsByDateProvider(
    "reservationsByDateProvider",
    [](Ref& ref, const core::DateTime& date) -> QCoro::Task<Reservations> {
      const auto repository = requireRepository(ref);
      Result<Reservations> listed = co_await repository->byDate(date);
      co_return valueOrThrow(std::move(listed));
    });

const std::array<void (*)(ProviderContainer&), 3> kReservationSurfaceProviders{
    [](ProviderContainer& c) { c.invalidate(reservationsAllProvider); },
    [](ProviderContainer& c) { c.invalidate(reservationsByDateProvider); },
    [](ProviderContainer& c) { c.invalidate(tableReservationOverlayProvider); },
};

}  // namespace cashier
