/*
 * Streams the cached tables by room and, while a list lives, feeds the server's status pushes into
 * that cache. A push never edits a list directly: the repository writes it, and the watched cache
 * reports the change to the lists.
 */
#include "cashier/features/floor_plan/providers/tables_provider.h"

#include <memory>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"

namespace cashier {

using Tables = FloorPlanRepository::Tables;

const StreamProviderFamily<Tables, std::optional<std::string>> tablesByRoomProvider(
    "tablesByRoomProvider",
    [](Ref& ref, const std::optional<std::string>& roomId) -> Stream<Tables> {
      const auto repository = ref.watch(floorPlanRepositoryProvider);
      if (!repository) throwFloorPlanUnavailable(ref);
      // Each live member applies each event; the writes are the same.
      ref.listen(wsTableEventsProvider, [repository](const AsyncValue<core::WsMessage>& message) {
        // Skips what has nothing to apply: a stream still loading or failed, and a push without a
        // payload such as `{"type":"table.statusChanged"}`.
        if (message.isLoading() || message.hasError() || !message.value()) return;
        if (!message.value()->payload) return;
        spawn(repository->applyTableStatusEvent(message.value()->payload));
      });
      return repository->watchTables(roomId);
    });

const Provider<std::optional<std::vector<core::RestaurantTable>>> tablesProvider(
    "tablesProvider", [](Ref& ref) -> std::optional<std::vector<core::RestaurantTable>> {
      // Watching the member for no room keeps it alive, and its push listener with it.
      const auto tables = ref.watch(tablesByRoomProvider(std::nullopt));
      if (tables.hasError() || !tables.hasValue()) return std::nullopt;
      return tables.value()->items();
    });

}  // namespace cashier
