#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/floor_plan/data/floor_plan_repository.h"

namespace test_support {

/// A floor plan that records every status change of a table, in call order,
/// and answers each with the table as changed. Its lists never yield, its
/// refreshes (counted) answer empty lists, and events change nothing.
class FakeFloorPlanRepository : public cashier::FloorPlanRepository {
 public:
  [[nodiscard]] cashier::Stream<Tables> watchTables(std::optional<std::string> roomId) override;
  [[nodiscard]] cashier::Stream<Rooms> watchRooms() override;
  QCoro::Task<cashier::Result<Rooms>> refreshRooms() override;
  QCoro::Task<cashier::Result<Tables>> refreshAllTables() override;
  QCoro::Task<> applyTableStatusEvent(core::WsPayload payload) override;
  [[nodiscard]] cashier::Stream<Reservations> watchTodayReservations() override;
  QCoro::Task<> refreshReservations() override;

  struct Patch {
    core::TableStatus status = core::TableStatus::free;
    std::string tableId;
    cashier::TableStatusChange change;
  };

  QCoro::Task<cashier::Result<core::RestaurantTable>> patchTableStatus(
      core::TableStatus status, std::string tableId, cashier::TableStatusChange change) override;

  [[nodiscard]] const std::vector<Patch>& patches() const { return m_patches; }
  [[nodiscard]] int roomRefreshes() const { return m_roomRefreshes; }
  [[nodiscard]] int tableRefreshes() const { return m_tableRefreshes; }
  [[nodiscard]] int reservationRefreshes() const { return m_reservationRefreshes; }
  /// Every later change is recorded and refused with this failure.
  void refuseWith(std::shared_ptr<const cashier::Failure> failure) {
    m_refusal = std::move(failure);
  }
  /// Each patch as "table status order guests", with "-" for a field left
  /// alone and "clear" for one emptied: "t1 occupied o2 -".
  [[nodiscard]] std::vector<std::string> lines() const;

 private:
  std::vector<Patch> m_patches;
  int m_roomRefreshes = 0;
  int m_tableRefreshes = 0;
  int m_reservationRefreshes = 0;
  std::shared_ptr<const cashier::Failure> m_refusal;
};

}  // namespace test_support
