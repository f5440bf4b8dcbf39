#pragma once

#include "cashier/features/floor_plan/data/floor_plan_repository.h"

#include <memory>
#include <optional>
#include <string>

namespace local_db {
class AppDatabase;
}

namespace cashier {

class ApiClient;

/// The floor plan over the branch server's REST interface and the local
/// database. A table's version, which every status change sends as
/// "If-Match", is kept in memory only: it starts empty with each repository
/// and is learnt from status answers, conflicts and status events. Logger
/// "cashier.floor".
///
/// Calls in flight hold the client, the database and the versions, so the
/// repository may be dropped while they run.
class ServerFloorPlanRepository final : public FloorPlanRepository {
 public:
  ServerFloorPlanRepository(std::shared_ptr<ApiClient> api,
                            std::shared_ptr<local_db::AppDatabase> db);
  ~ServerFloorPlanRepository() override;

  /// A room's refresh upserts what the server sent, leaving the other rooms'
  /// tables; a refresh of all replaces the whole cache, so an empty answer
  /// empties it.
  [[nodiscard]] Stream<Tables> watchTables(std::optional<std::string> roomId) override;
  [[nodiscard]] Stream<Rooms> watchRooms() override;
  QCoro::Task<Result<Rooms>> refreshRooms() override;
  QCoro::Task<Result<Tables>> refreshAllTables() override;

  /// The event's version is learnt even for a table that is not cached.
  QCoro::Task<> applyTableStatusEvent(core::WsPayload payload) override;

  /// A conflict is retried only while the server names a version other than
  /// the one just sent; a clear flag wins over a value given with it.
  QCoro::Task<Result<core::RestaurantTable>> patchTableStatus(core::TableStatus status,
                                                              std::string tableId,
                                                              TableStatusChange change) override;

  [[nodiscard]] Stream<Reservations> watchTodayReservations() override;
  /// Upserts the server's list, then marks deleted the synced rows of the
  /// local today it no longer holds; other days are left alone. Any failure
  /// ends it silently, deleting nothing.
  QCoro::Task<> refreshReservations() override;

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace cashier
