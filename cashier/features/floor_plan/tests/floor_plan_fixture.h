#pragma once

// The floor plan's world: the POS-server double, the real API client and a
// real database file on virtual time, with the records, answers and cache
// reads its suites share, made once in floor_plan_fixture.cpp.

#include "cashier/features/pos/tests/pos_server_fixture.h"

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cashier {

class ServerFloorPlanRepository;

namespace floor_test {

core::RestaurantTable tableOf(const std::string& id, std::optional<std::string> roomId,
                              int64_t number, const std::string& section = "Zal");
core::Room roomOf(const std::string& id, const std::string& name, int64_t displayOrder = 0);
/// A reservation of `day` (its local midnight) at `time`; `synced` gives it
/// a sync time, as the server's rows have.
core::Reservation reservationOf(const std::string& id, const core::DateTime& day,
                                const std::string& time, const std::string& status = "pending",
                                std::vector<std::string> tableIds = {}, bool synced = true);

PosAnswer tablesAnswer(const std::vector<core::RestaurantTable>& tables);
PosAnswer roomsAnswer(const std::vector<core::Room>& rooms);
/// The reservations as an array, or under "content".
PosAnswer reservationsAnswer(const std::vector<core::Reservation>& reservations,
                             bool underContent = false);
PosAnswer reservationAnswer(int status, const core::Reservation& reservation);
std::string reservationText(const core::Reservation& reservation);
/// The answer to a status change: the table and, when given, its version.
PosAnswer patchedAnswer(const core::RestaurantTable& table, std::optional<int64_t> version);

/// Local midnight of the day `at` falls on.
core::DateTime midnightOf(const core::DateTime& at);

class FloorPlanTest : public PosServerTest {
 protected:
  FloorPlanTest();
  ~FloorPlanTest() override;

  void SetUp() override;

  void seedTables(const std::vector<core::RestaurantTable>& tables);
  void seedReservations(const std::vector<core::Reservation>& reservations);
  std::optional<core::RestaurantTable> cachedTable(const std::string& id);
  /// The cached tables' ids in the cache's order, "t1,t2".
  std::string cachedTableIds();
  /// The live cached reservations of the local day of `day`, by id, "r1,r2".
  std::string reservationIdsOn(const core::DateTime& day);
  /// Runs the loop until a record holding `part` was logged.
  bool waitForLog(std::string_view part);

  std::shared_ptr<ServerFloorPlanRepository> repository;
};

}  // namespace floor_test
}  // namespace cashier
