#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/records/list.h"
#include "core/ws/ws_message.h"

#include <cstdint>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/core/providers/stream.h"
#include "core/enums/order_enums.h"

namespace cashier {

/// What a table's status change carries besides the status; the clear flags
/// empty the field on the server.
struct TableStatusChange {
  std::optional<std::string> currentOrderId = std::nullopt;
  std::optional<int64_t> currentGuests = std::nullopt;
  bool clearCurrentOrderId = false;
  bool clearCurrentGuests = false;
};

/// The one gateway to the server's rooms, tables and table status, and to the
/// local cache of today's reservations. Screens watch the local rows while
/// the repository refreshes them in the background; `ServerFloorPlanRepository`
/// is the till's, `test_support::FakeFloorPlanRepository` the tests'.
class FloorPlanRepository {
 public:
  using Tables = core::List<core::RestaurantTable>;
  using Rooms = core::List<core::Room>;
  using Reservations = core::List<core::Reservation>;

  virtual ~FloorPlanRepository() = default;

  /// The cached tables, of one room (its `roomId`, else its `section`) or of
  /// all; each call refreshes them from the server in the background.
  [[nodiscard]] virtual Stream<Tables> watchTables(std::optional<std::string> roomId) = 0;
  /// The cached active rooms; each call refreshes them in the background.
  [[nodiscard]] virtual Stream<Rooms> watchRooms() = 0;
  /// Fetch the whole set and put it in place of the cached one.
  virtual QCoro::Task<Result<Rooms>> refreshRooms() = 0;
  virtual QCoro::Task<Result<Tables>> refreshAllTables() = 0;

  /// Writes another device's status change of a table (the payload of a
  /// "table.statusChanged") into the cache; never fails.
  virtual QCoro::Task<> applyTableStatusEvent(core::WsPayload payload) = 0;

  /// Sets the table's status at its known version, again at the server's
  /// newer one after a version conflict (4 attempts at most).
  virtual QCoro::Task<Result<core::RestaurantTable>> patchTableStatus(core::TableStatus status,
                                                                      std::string tableId,
                                                                      TableStatusChange change) = 0;

  /// The cached reservations of the local today; each call refreshes them.
  [[nodiscard]] virtual Stream<Reservations> watchTodayReservations() = 0;
  /// Brings the reservations' cache in line with the server; never fails.
  virtual QCoro::Task<> refreshReservations() = 0;
};

}  // namespace cashier
