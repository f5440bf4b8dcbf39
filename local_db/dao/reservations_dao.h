#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/models/reservation.h"
#include "core/records/list.h"
#include "local_db/database/db_future.h"
#include "local_db/database/watch_handle.h"
#include "local_db/tables/reservations_table.h"

namespace local_db {

class AppDatabase;

/// The table reservations the server reported, for the floor plan's day. A
/// row keeps the reservation's JSON in raw_json; reads take every field from
/// it but the synchronisation time, which is the row's.
class ReservationsDao {
 public:
  using Reservations = core::List<core::Reservation>;
  using ReservationsListener = std::function<void(Result<Reservations>)>;

  explicit ReservationsDao(AppDatabase& db) : m_db(db) {}

  /// The reservations not marked deleted whose date lies in the local calendar
  /// day of `day` (its local midnight up to the next one), in no set order,
  /// now and after every write to the table. A row that cannot be read is
  /// logged and left out.
  WatchHandle watchByDate(const core::DateTime& day, ReservationsListener listener) const;
  /// Replaces the row of the reservation's id whole; a row marked deleted is
  /// live again.
  DbFuture<void> upsert(core::Reservation reservation) const;
  /// Marks the rows of these ids deleted at `now`, in one statement for any
  /// number of ids; rows already marked keep their time. Gives the number marked.
  DbFuture<int64_t> softDeleteAll(std::vector<std::string> ids, core::DateTime now) const;
  /// The ids of the rows not marked deleted, with a synchronisation time, whose
  /// date lies in [from, to).
  DbFuture<std::vector<std::string>> deletableIdsBetween(core::DateTime from,
                                                         core::DateTime to) const;

 private:
  static ReservationsCompanion toRow(const core::Reservation& reservation);

  AppDatabase& m_db;
};

}  // namespace local_db
