/*
 * Stores the menu's combos as rows and reads them back for watchers. It works as the categories'
 * storage does, except that the device id and update time come from here and not from the record.
 */
#include "local_db/dao/combos_dao.h"

#include "local_db/dao/cached_record_read.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const CombosTable& table() {
  return CombosTable::instance();
}

core::Combo fromRow(const ComboRow& row) {
  return readCachedRecord<core::Combo>(row.rawJson);
}

}  // namespace

CombosCompanion CombosDao::toRow(const core::Combo& c, const core::DateTime& now) {
  // The combo's displayOrder fills the sort_order column, which the menu order reads.
  return CombosCompanion::insert(c.id, "cashier", c.name, c.categoryId, c.comboPrice, now,
                                 c.toCacheJsonText())
      .copyWith({.sortOrder = c.displayOrder});
}

DbFuture<void> CombosDao::replaceAll(Combos combos) const {
  // Captures the clock itself rather than `this`, so the task needs the clock to be alive when it
  // runs, but not the DAO.
  return m_db.run([combos = std::move(combos), &clock = m_clock](Session& session) {
    // One stamp for the whole replace, as it is one write.
    const core::DateTime now = clock.now();
    replaceTableRows(session, table(), combos, [&](const core::Combo& c) { return toRow(c, now); });
  });
}

WatchHandle CombosDao::watchActive(CombosListener listener) const {
  return m_db.watchTable(
      table(),
      [plan = liveRowsInMenuOrder(table()).plan()](Session& session) {
        return Combos(readRowsSkippingUnreadable<core::Combo>(
            session, plan, [](const ResultRow& row) { return fromRow(table().map(row)); }));
      },
      std::move(listener));
}

}  // namespace local_db
