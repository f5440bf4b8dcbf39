#pragma once

// The floor plan's answers and events read into records, and the body of a
// status change, apart from the repository's flows so that the coroutines'
// file does not compile the JSON library.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/records/list.h"
#include "core/ws/ws_message.h"

#include <cstdint>
#include <optional>
#include <string>

#include "cashier/core/network/api_client.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"

namespace cashier {

/// Every element of a list answer as a record; an answer without a body, or
/// with null, is an empty list. A body that is no array, or an element that
/// cannot be read, fails the whole list.
core::List<core::RestaurantTable> tablesIn(const ApiResponse& answer);
core::List<core::Room> roomsIn(const ApiResponse& answer);

/// What a status change answered: the table, and its version when given
/// (any number, cut to a whole one).
struct PatchedTable {
  core::RestaurantTable table;
  std::optional<int64_t> version;
};
/// Fails when the answer holds no readable "table".
PatchedTable patchedTableIn(const ApiResponse& answer);

/// The body of a status change: "status" always; "currentOrderId" and
/// "currentGuests" when given, null when cleared (the clear wins), else left out.
RequestBody tableStatusBody(core::TableStatus status, const TableStatusChange& change);

/// Another device's status change of a table.
struct TableStatusEvent {
  std::string tableId;
  core::TableStatus status = core::TableStatus::free;  // an unknown word reads as free
  std::optional<int64_t> version;                      // a number cut to a whole one
  /// Set only when the payload has the key; the inner none clears the order.
  std::optional<std::optional<std::string>> currentOrderId;
};
/// None without a text "tableId" and a text "status".
std::optional<TableStatusEvent> tableStatusEventIn(const core::WsPayload& payload);

}  // namespace cashier
