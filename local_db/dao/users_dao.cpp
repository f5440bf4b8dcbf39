/*
 * Writes employees as whole rows and reads them back by id from the JSON. `upsert` goes through
 * `toRow`, where the PIN is blanked, and the asynchronous lookup only moves the id to the worker
 * and calls the static one.
 */
#include "local_db/dao/users_dao.h"

#include "core/enums/wire_enum.h"
#include "local_db/dao/cached_rows.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const UsersTable& table() {
  return UsersTable::instance();
}

}  // namespace

UserRow UsersDao::toRow(const core::User& user) {
  // The PIN is cleared in a copy before any field is taken, because the JSON is made from the
  // whole user: reading from `user` below would put the PIN into raw_json. The hash and lookup
  // values are kept.
  const core::User stored = core::copyWith(user, [](core::User& u) { u.pin.clear(); });
  return UserRow{.id = stored.id,
                 .deviceId = stored.deviceId,
                 .name = stored.name,
                 .role = std::string(core::enumWire(stored.role)),
                 .pin = stored.pin,
                 .pinHash = stored.pinHash,
                 .pinLookup = stored.pinLookup,
                 .pinUpdatedAt = stored.pinUpdatedAt,
                 .isActive = stored.isActive,
                 .createdAt = stored.createdAt,
                 .updatedAt = stored.updatedAt,
                 .syncedAt = stored.syncedAt,
                 .deleted = false,
                 .rawJson = stored.toCacheJsonText()};
}

core::User UsersDao::fromRow(const UserRow& row) {
  return recordFromRawJson<core::User>(row.rawJson);
}

std::optional<core::User> UsersDao::findById(Session& session, std::string_view id) {
  auto row = session.single(SelectQuery(table()).where(table().id.eq(id)));
  if (!row) return std::nullopt;
  return fromRow(*row);
}

void UsersDao::upsert(Session& session, const core::User& user) {
  // The row carries every column, `deleted = false` among them, so writing an employee whose row
  // was marked deleted makes it live again.
  session.insertWrite(rowWrite(toRow(user)));
}

DbFuture<std::optional<core::User>> UsersDao::findById(std::string id) const {
  return m_db.run([id = std::move(id)](Session& session) { return findById(session, id); });
}

}  // namespace local_db
