#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/models/room.h"
#include "core/records/list.h"
#include "local_db/database/db_future.h"
#include "local_db/database/watch_handle.h"
#include "local_db/tables/rooms_table.h"

namespace local_db {

class AppDatabase;

/// The branch's rooms as the server last reported them; a row keeps the
/// room's JSON in raw_json, which alone makes the room read back. The columns
/// serve the filter and the order of the floor plan's list.
class RoomsDao {
 public:
  using Rooms = core::List<core::Room>;
  using RoomsListener = std::function<void(Result<Rooms>)>;

  explicit RoomsDao(AppDatabase& db) : m_db(db) {}

  /// The active rooms not marked deleted, by display order and then name, now
  /// and after every write to the table. A row that cannot be read is logged
  /// and left out.
  WatchHandle watchActive(RoomsListener listener) const;
  /// The room of that id, also when it is inactive or marked deleted.
  DbFuture<std::optional<core::Room>> findById(std::string id) const;
  /// In one transaction: every row goes and the given rooms come, in list
  /// order (of two with one id the later stays). A room that cannot be written
  /// is refused before any SQL runs; any failure leaves the old rows.
  DbFuture<void> replaceAll(Rooms rooms) const;

 private:
  static RoomsCompanion toRow(const core::Room& room);

  AppDatabase& m_db;
};

}  // namespace local_db
