/*
 * Keeps no tables of its own: patchTableStatus builds each answer from its arguments alone, so
 * earlier changes do not show in later answers. The refreshes only raise their counters, and
 * lines() renders the recorded patches as short strings for comparison.
 */
#include "test_support/fake_floor_plan_repository.h"

#include "core/enums/wire_enum.h"

namespace test_support {

cashier::Stream<FakeFloorPlanRepository::Tables> FakeFloorPlanRepository::watchTables(
    std::optional<std::string>) {
  return {};
}

cashier::Stream<FakeFloorPlanRepository::Rooms> FakeFloorPlanRepository::watchRooms() {
  return {};
}

QCoro::Task<cashier::Result<FakeFloorPlanRepository::Rooms>>
FakeFloorPlanRepository::refreshRooms() {
  ++m_roomRefreshes;
  co_return Rooms{};
}

QCoro::Task<cashier::Result<FakeFloorPlanRepository::Tables>>
FakeFloorPlanRepository::refreshAllTables() {
  ++m_tableRefreshes;
  co_return Tables{};
}

QCoro::Task<> FakeFloorPlanRepository::applyTableStatusEvent(core::WsPayload) {
  co_return;
}

cashier::Stream<FakeFloorPlanRepository::Reservations>
FakeFloorPlanRepository::watchTodayReservations() {
  return {};
}

QCoro::Task<> FakeFloorPlanRepository::refreshReservations() {
  ++m_reservationRefreshes;
  co_return;
}

QCoro::Task<cashier::Result<core::RestaurantTable>> FakeFloorPlanRepository::patchTableStatus(
    core::TableStatus status, std::string tableId, cashier::TableStatusChange change) {
  // Recorded before the refusal check, so that refused changes are listed too. The id is copied
  // here because it is moved into the answer below.
  m_patches.push_back({status, tableId, change});
  // The refusal stays in place for all later calls; a null one means that changes succeed.
  if (m_refusal) co_return cashier::Result<core::RestaurantTable>(m_refusal);
  core::RestaurantTable table;
  table.id = std::move(tableId);
  table.status = status;
  // Clearing comes after setting, so it wins when a change asks for both.
  if (change.currentOrderId) table.currentOrderId = change.currentOrderId;
  if (change.clearCurrentOrderId) table.currentOrderId.reset();
  if (change.currentGuests) table.currentGuests = change.currentGuests;
  if (change.clearCurrentGuests) table.currentGuests.reset();
  co_return table;
}

std::vector<std::string> FakeFloorPlanRepository::lines() const {
  std::vector<std::string> lines;
  for (const auto& p : m_patches) {
    const auto& c = p.change;
    // Clearing is tested first, as in the answer above: a change with both an id and the clear
    // flag shows "clear".
    const std::string order = c.clearCurrentOrderId ? "clear" : c.currentOrderId.value_or("-");
    const std::string guests =
        c.clearCurrentGuests ? "clear" : (c.currentGuests ? std::to_string(*c.currentGuests) : "-");
    lines.push_back(p.tableId + " " + std::string(core::enumWire(p.status)) + " " + order + " " +
                    guests);
  }
  return lines;
}

}  // namespace test_support
