/*
 * Keeps floor tables as rows whose JSON is the source for reading, with columns beside it for
 * filtering and sorting. The static functions over a Session do the work; the asynchronous ones of
 * the same name move their argument into a closure and call them on the worker. The room id is
 * filled in on both paths, by `normalizedJson` when writing and by `fromRow` when reading, so a
 * stored JSON without one still gives a table with a room.
 */
#include "local_db/dao/restaurant_tables_dao.h"

#include <nlohmann/json.hpp>

#include "core/enums/wire_enum.h"
#include "core/utils/json_text.h"
#include "local_db/dao/cached_rows.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const RestaurantTablesTable& table() {
  return RestaurantTablesTable::instance();
}

}  // namespace

nlohmann::ordered_json RestaurantTablesDao::normalizedJson(const core::RestaurantTable& t) {
  nlohmann::ordered_json j = t.toJson();
  // Only a null or absent room id is replaced: an empty one stays empty.
  auto it = j.find("roomId");
  // With section "Terrace", a null room id becomes "Terrace", while "" is kept. `it` must not be
  // used after this line, since adding a key to an ordered_json can move its elements.
  if (it == j.end() || it->is_null()) j["roomId"] = t.section;
  return j;
}

RestaurantTablesCompanion RestaurantTablesDao::toRow(const core::RestaurantTable& t) {
  // The room_id column takes `t.roomId` as it is, so it can be NULL where raw_json already holds
  // the section. The status column holds the text from `enumName`.
  return RestaurantTablesCompanion::insert(t.id, t.deviceId, t.number, t.section,
                                           std::string(core::enumName(t.status)), t.createdAt,
                                           t.updatedAt, core::dumpJson(normalizedJson(t)))
      .copyWith({.roomId = t.roomId, .currentOrderId = t.currentOrderId, .syncedAt = t.syncedAt});
}

core::RestaurantTable RestaurantTablesDao::fromRow(const RestaurantTableRow& row) {
  nlohmann::json j = parseRawJsonObject(row.rawJson);
  auto it = j.find("roomId");
  // The column goes before the section, so a room id known only to the row is not lost. As in
  // `normalizedJson`, an empty string in the JSON counts as present.
  if (it == j.end() || it->is_null()) j["roomId"] = row.roomId ? *row.roomId : row.section;
  return core::RestaurantTable::fromJson(j);
}

SelectQuery<RestaurantTablesTable> RestaurantTablesDao::liveTablesQuery() {
  // The id settles the order of tables that share a number, so they do not change places between
  // two reads.
  return SelectQuery(table())
      .where(table().deleted.eq(false))
      .orderBy(table().number.asc())
      .orderBy(table().id.asc());
}

RestaurantTablesDao::Tables RestaurantTablesDao::listAll(Session& session) {
  std::vector<core::RestaurantTable> out;
  for (const auto& row : session.select(liveTablesQuery())) out.push_back(fromRow(row));
  return Tables(std::move(out));
}

std::optional<core::RestaurantTable> RestaurantTablesDao::findById(Session& session,
                                                                   std::string_view id) {
  auto row = session.single(SelectQuery(table()).where(table().id.eq(id)));
  if (!row) return std::nullopt;
  return fromRow(*row);
}

void RestaurantTablesDao::upsert(Session& session, const core::RestaurantTable& t) {
  session.insert(toRow(t));
}

void RestaurantTablesDao::replaceAll(Session& session, const Tables& tables) {
  replaceTableRows(session, table(), tables, toRow);
}

void RestaurantTablesDao::rewriteRawJson(Session& session, const core::RestaurantTable& t) {
  // As an update, this adds no row when the id is unknown. The mirrored columns keep their values,
  // so `t` should agree with the row in them, or filter and order will follow other values than
  // the JSON read back.
  session.update(RestaurantTablesCompanion{.rawJson = core::dumpJson(normalizedJson(t))},
                 {table().id.eq(t.id)});
}

WatchHandle RestaurantTablesDao::watchAll(TablesListener listener) const {
  return m_db.watchTable(
      table(),
      [plan = liveTablesQuery().plan()](Session& session) {
        return Tables(readRowsSkippingUnreadable<core::RestaurantTable>(
            session, plan, [](const ResultRow& row) { return fromRow(table().map(row)); }));
      },
      std::move(listener));
}

DbFuture<RestaurantTablesDao::Tables> RestaurantTablesDao::listAll() const {
  // The closure holds no `this`, so the call means the static overload taking a Session, and the
  // queued job does not depend on this object still existing.
  return m_db.run([](Session& session) { return listAll(session); });
}

DbFuture<std::optional<core::RestaurantTable>> RestaurantTablesDao::findById(std::string id) const {
  return m_db.run([id = std::move(id)](Session& session) { return findById(session, id); });
}

DbFuture<void> RestaurantTablesDao::upsert(core::RestaurantTable t) const {
  return m_db.run([t = std::move(t)](Session& session) { upsert(session, t); });
}

DbFuture<void> RestaurantTablesDao::replaceAll(Tables tables) const {
  return m_db.run([tables = std::move(tables)](Session& session) { replaceAll(session, tables); });
}

DbFuture<void> RestaurantTablesDao::rewriteRawJson(core::RestaurantTable t) const {
  return m_db.run([t = std::move(t)](Session& session) { rewriteRawJson(session, t); });
}

}  // namespace local_db
