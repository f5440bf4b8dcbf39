#pragma once

#include <functional>

#include "core/models/combo.h"
#include "core/records/list.h"
#include "core/utils/clock.h"
#include "local_db/database/db_future.h"
#include "local_db/database/watch_handle.h"
#include "local_db/tables/combos_table.h"

namespace local_db {

class AppDatabase;

/// The menu's combos as last fetched from the server; a row keeps the combo's
/// JSON in raw_json, which alone makes the combo read back. A combo carries no
/// device id and no update time of its own: rows get the device id "cashier"
/// and the time this till stored them.
class CombosDao {
 public:
  using Combos = core::List<core::Combo>;
  using CombosListener = std::function<void(Result<Combos>)>;

  /// `clock` stamps the rows; it is read on the database worker and must
  /// outlive the database.
  explicit CombosDao(AppDatabase& db, const core::Clock& clock = core::SystemClock::instance())
      : m_db(db), m_clock(clock) {}

  /// In one transaction: every row goes and the given combos come, in list
  /// order (of two with one id the later stays). A combo that cannot be
  /// written is refused before any SQL runs; any failure leaves the old rows.
  DbFuture<void> replaceAll(Combos combos) const;
  /// The combos not marked deleted, in menu order, now and after every change
  /// of the table. A row that cannot be read is logged and left out.
  WatchHandle watchActive(CombosListener listener) const;

 private:
  static CombosCompanion toRow(const core::Combo& combo, const core::DateTime& now);

  AppDatabase& m_db;
  const core::Clock& m_clock;
};

}  // namespace local_db
