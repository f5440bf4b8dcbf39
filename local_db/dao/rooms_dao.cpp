/*
 * Caches rooms as rows, replaces them as a whole set, and reads them back as a watched list or
 * singly by id. `toRow` copies the filter and sort fields out of the same room that gives the
 * JSON, which keeps the two in step; `fromRow` then looks at the JSON alone.
 */
#include "local_db/dao/rooms_dao.h"

#include "local_db/dao/cached_rows.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const RoomsTable& table() {
  return RoomsTable::instance();
}

core::Room fromRow(const RoomRow& row) {
  // A column changed by itself would alter which rooms are listed and where, but not the room
  // handed out.
  return recordFromRawJson<core::Room>(row.rawJson);
}

}  // namespace

RoomsCompanion RoomsDao::toRow(const core::Room& r) {
  return RoomsCompanion::insert(r.id, r.name, r.createdAt, r.updatedAt, r.toCacheJsonText())
      .copyWith({.capacity = r.capacity,
                 .displayOrder = r.displayOrder,
                 .active = r.active,
                 .serviceFeePercent = r.serviceFeePercent,
                 .fixedPrice = r.fixedPrice,
                 .hourlyPrice = r.hourlyPrice,
                 .parentRoomId = r.parentRoomId,
                 .syncedAt = r.syncedAt});
}

WatchHandle RoomsDao::watchActive(RoomsListener listener) const {
  // Both conditions must hold, and the name only settles equal display orders: Hall 1, Bar 2 and
  // Attic 2 come as Hall, Attic, Bar.
  const auto query = SelectQuery(table())
                         .where(table().deleted.eq(false))
                         .where(table().active.eq(true))
                         .orderBy(table().displayOrder.asc())
                         .orderBy(table().name.asc());
  return m_db.watchTable(
      table(),
      [plan = query.plan()](Session& session) {
        return Rooms(readRowsSkippingUnreadable<core::Room>(
            session, plan, [](const ResultRow& row) { return fromRow(table().map(row)); }));
      },
      std::move(listener));
}

DbFuture<std::optional<core::Room>> RoomsDao::findById(std::string id) const {
  return m_db.run([id = std::move(id)](Session& session) -> std::optional<core::Room> {
    auto row = session.single(SelectQuery(table()).where(table().id.eq(id)));
    // Only a missing row gives nullopt; an error from decoding the JSON is not caught here.
    if (!row) return std::nullopt;
    return fromRow(*row);
  });
}

DbFuture<void> RoomsDao::replaceAll(Rooms rooms) const {
  return m_db.run([rooms = std::move(rooms)](Session& session) {
    replaceTableRows(session, table(), rooms, toRow);
  });
}

}  // namespace local_db
