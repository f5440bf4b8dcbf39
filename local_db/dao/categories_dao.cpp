/*
 * Stores the menu's categories as rows and reads them back for watchers. A replace turns each
 * category into a row holding its JSON beside separate columns; a watch sorts and filters by
 * columns but rebuilds the category from the JSON alone.
 */
#include "local_db/dao/categories_dao.h"

#include "local_db/dao/cached_record_read.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const CategoriesTable& table() {
  return CategoriesTable::instance();
}

core::Category fromRow(const CategoryRow& row) {
  return readCachedRecord<core::Category>(row.rawJson);
}

}  // namespace

CategoriesCompanion CategoriesDao::toRow(const core::Category& c) {
  return CategoriesCompanion::insert(c.id, c.deviceId, c.name, c.createdAt, c.updatedAt,
                                     c.toCacheJsonText())
      .copyWith({.sortOrder = c.sortOrder, .isActive = c.isActive, .syncedAt = c.syncedAt});
}

DbFuture<void> CategoriesDao::replaceAll(Categories categories) const {
  // The list moves into the task, which therefore does not depend on the caller's copy or on this
  // DAO object.
  return m_db.run([categories = std::move(categories)](Session& session) {
    replaceTableRows(session, table(), categories, toRow);
  });
}

WatchHandle CategoriesDao::watchAll(CategoriesListener listener) const {
  return m_db.watchTable(
      table(),
      [plan = liveRowsInMenuOrder(table()).plan()](Session& session) {
        return Categories(readRowsSkippingUnreadable<core::Category>(
            session, plan, [](const ResultRow& row) { return fromRow(table().map(row)); }));
      },
      std::move(listener));
}

}  // namespace local_db
