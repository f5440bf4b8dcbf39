/*
 * Stores reservations as rows, watches those of one local day, and marks rows deleted in bulk.
 * `deletableIdsBetween` yields ids in the form `softDeleteAll` takes; each is a separate job on
 * the worker, so another write can run between the two. Marked rows stay in the table, and the
 * queries here leave them out by testing `deleted`.
 */
#include "local_db/dao/reservations_dao.h"

#include "core/utils/local_day.h"
#include "local_db/dao/cached_rows.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const ReservationsTable& table() {
  return ReservationsTable::instance();
}

core::Reservation fromRow(const ReservationRow& row) {
  core::Reservation r = recordFromRawJson<core::Reservation>(row.rawJson);
  // Assigned without a test, so a NULL column also clears a time that the JSON carries.
  r.syncedAt = row.syncedAt;
  return r;
}

}  // namespace

ReservationsCompanion ReservationsDao::toRow(const core::Reservation& r) {
  return ReservationsCompanion::insert(r.id, r.deviceId, r.customerPhone, r.date, r.time, r.status,
                                       r.createdAt, r.updatedAt, r.toCacheJsonText())
      .copyWith({.syncedAt = r.syncedAt});
}

WatchHandle ReservationsDao::watchByDate(const core::DateTime& day,
                                         ReservationsListener listener) const {
  // The bounds are worked out once, when the watch starts, so it stays on that day after midnight
  // passes; another day needs another watch. The end is exclusive: for 14 May, a reservation at
  // 00:00 on the 14th is listed and one at 00:00 on the 15th is not.
  const auto [start, end] = core::localDayBounds(day);
  const auto query = SelectQuery(table())
                         .where(table().date.ge(start))
                         .where(table().date.lt(end))
                         .where(table().deleted.eq(false));
  return m_db.watchTable(
      table(),
      [plan = query.plan()](Session& session) {
        return Reservations(readRowsSkippingUnreadable<core::Reservation>(
            session, plan, [](const ResultRow& row) { return fromRow(table().map(row)); }));
      },
      std::move(listener));
}

DbFuture<void> ReservationsDao::upsert(core::Reservation reservation) const {
  return m_db.run([reservation = std::move(reservation)](Session& session) {
    session.insert(toRow(reservation));
  });
}

DbFuture<int64_t> ReservationsDao::softDeleteAll(std::vector<std::string> ids,
                                                 core::DateTime now) const {
  // An id given twice matches its row once, since IN tests membership.
  return m_db.run([ids = std::move(ids), now](Session& session) -> int64_t {
    // No ids can match no row, so the count is 0 without a statement.
    if (ids.empty()) return 0;
    // Testing `deleted` keeps the first deletion time and the count right: for two ids of which
    // one is already marked, one row changes and the result is 1. raw_json is not rewritten.
    return session.update(ReservationsCompanion{.updatedAt = now, .deleted = true},
                          {inTextArray(table().id, ids), table().deleted.eq(false)});
  });
}

DbFuture<std::vector<std::string>> ReservationsDao::deletableIdsBetween(core::DateTime from,
                                                                        core::DateTime to) const {
  // Rows whose synced_at is NULL are left out, so passing the result to `softDeleteAll` does not
  // name a reservation that had no synchronisation time when this ran.
  return m_db.run([from, to](Session& session) {
    std::vector<std::string> ids;
    // Only the ids are read, so a row spoilt in another column cannot stop a refresh.
    for (const auto& row : session.customSelect(
             "SELECT id FROM reservations WHERE date >= ? AND date < ? AND deleted = 0 AND "
             "synced_at IS NOT NULL;",
             {from, to})) {
      ids.push_back(row.read<std::string>("id"));
    }
    return ids;
  });
}

}  // namespace local_db
