#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/order_enums.h"
#include "core/models/order.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

namespace cashier {

/// The rooms of the hall and the tables in them, as the hall screen reads
/// them: which room a table stands in, the rooms under a room, how deep a
/// room is nested and the rooms in reading order. Parents that loop or are
/// missing never make a walk endless.
class HallRooms {
 public:
  /// Deeper than this a room's depth is not counted (a loop of parents stops here).
  static constexpr int64_t kMaxDepth = 8;

  HallRooms(std::vector<core::Room> rooms, std::vector<core::RestaurantTable> tables);

  /// The table's room id when it has one, else its section (whether or not
  /// such a room exists).
  [[nodiscard]] static std::string roomIdOf(const core::RestaurantTable& table);
  /// `roomId` and every room below it.
  [[nodiscard]] std::set<std::string> roomIdsInScope(const std::string& roomId) const;
  /// How many ancestors of `room` are in the list, at most `kMaxDepth`.
  [[nodiscard]] int64_t roomDepth(const core::Room& room) const;
  /// Each room followed by the rooms under it, siblings by display order then
  /// name; rooms the walk does not reach come last, in list order.
  [[nodiscard]] std::vector<core::Room> orderedRooms() const;
  /// The name of the table's room; without one its section, shown as "Joy"
  /// when the section is a technical id.
  [[nodiscard]] std::string roomLabelOf(const core::RestaurantTable& table) const;
  /// The tables of `room` and of the rooms under it.
  [[nodiscard]] int64_t tableCountForRoom(const core::Room& room) const;

  [[nodiscard]] const std::vector<core::Room>& rooms() const { return m_rooms; }
  [[nodiscard]] const std::vector<core::RestaurantTable>& tables() const { return m_tables; }

 private:
  std::vector<core::Room> m_rooms;
  std::vector<core::RestaurantTable> m_tables;
};

/// Whether `table` matches a search: the query trimmed and lower-cased is
/// empty, or is part of the table's number or of its lower-cased label.
[[nodiscard]] bool tableMatchesQuery(const core::RestaurantTable& table, std::string_view query);

/// What the cashier narrows the hall by.
struct HallFilter {
  std::optional<std::string> room{};
  /// As typed.
  std::string search{};
  bool myTables = false;
  std::optional<core::TableStatus> status{};
};

/// The tables the grid shows: those of the room in scope, matching the
/// search, owned by `userId` when My tables is on (none while the open orders
/// are unknown), of the status chosen; sorted for the hall.
[[nodiscard]] std::vector<core::RestaurantTable> hallFiltered(
    const HallRooms& rooms, const HallFilter& filter, const std::vector<core::Order>* openOrders,
    const std::optional<std::string>& userId);

/// The tables of `status` (their own status; reservations do not count).
[[nodiscard]] int64_t hallCount(const std::vector<core::RestaurantTable>& tables,
                                core::TableStatus status);
/// Occupied and reserved tables as a whole percent of all, half away from
/// zero; 0 without tables.
[[nodiscard]] int64_t hallOccupancyOf(const std::vector<core::RestaurantTable>& tables);

/// The open orders of `type` (neither completed nor cancelled).
[[nodiscard]] int64_t openOrdersOfType(const std::vector<core::Order>& orders,
                                       core::OrderType type);

}  // namespace cashier
