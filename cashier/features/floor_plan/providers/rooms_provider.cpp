/*
 * Offers the cached rooms twice: as a stream that carries loading and failure, and as a plain
 * optional list derived from it for readers who need only the rooms.
 */
#include "cashier/features/floor_plan/providers/rooms_provider.h"

#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"

namespace cashier {

using Rooms = FloorPlanRepository::Rooms;

const StreamProvider<Rooms> roomsStreamProvider("roomsStreamProvider",
                                                [](Ref& ref) -> Stream<Rooms> {
                                                  const auto repository =
                                                      ref.watch(floorPlanRepositoryProvider);
                                                  // Does not return, so the repository is not null
                                                  // below; the exception becomes this stream's error.
                                                  if (!repository) throwFloorPlanUnavailable(ref);
                                                  return repository->watchRooms();
                                                });

const Provider<std::optional<std::vector<core::Room>>> roomsProvider(
    "roomsProvider", [](Ref& ref) -> std::optional<std::vector<core::Room>> {
      const auto rooms = ref.watch(roomsStreamProvider);
      // The error counts before the value, so a failed stream gives none whatever it may still
      // hold.
      if (rooms.hasError() || !rooms.hasValue()) return std::nullopt;
      return rooms.value()->items();
    });

}  // namespace cashier
