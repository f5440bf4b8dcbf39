#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/models/restaurant_table.h"
#include "core/records/list.h"
#include "local_db/database/db_future.h"
#include "local_db/database/select_query.h"
#include "local_db/database/watch_handle.h"
#include "local_db/tables/restaurant_tables_table.h"

namespace local_db {

class AppDatabase;
class Session;

/// The branch's floor tables as the server last reported them. A row keeps the
/// table's JSON in raw_json, where a missing room id is filled in with the
/// section; reads take every field from that JSON.
///
/// Each operation comes twice: asynchronous on the database, run on its worker,
/// and as a function over the worker's Session for transaction bodies and the
/// upgrade steps, which run on the worker already.
class RestaurantTablesDao {
 public:
  using Tables = core::List<core::RestaurantTable>;
  using TablesListener = std::function<void(Result<Tables>)>;

  explicit RestaurantTablesDao(AppDatabase& db) : m_db(db) {}

  /// The tables not marked deleted, by number and then id, now and after every
  /// write to the table. A row that cannot be read is logged and left out.
  WatchHandle watchAll(TablesListener listener) const;
  /// The same list once; a row that cannot be read fails it.
  DbFuture<Tables> listAll() const;
  /// The row of that id, also when it is marked deleted.
  DbFuture<std::optional<core::RestaurantTable>> findById(std::string id) const;
  /// Replaces the row of the table's id whole (its version, cloud sequence
  /// number and deleted mark return to their defaults).
  DbFuture<void> upsert(core::RestaurantTable table) const;
  /// In one transaction: every row goes, the given tables come in list order.
  DbFuture<void> replaceAll(Tables tables) const;
  /// Sets raw_json of the table's row to its normalized JSON, nothing else.
  DbFuture<void> rewriteRawJson(core::RestaurantTable table) const;

  /// The table's JSON with a missing or null "roomId" set to its section.
  static nlohmann::ordered_json normalizedJson(const core::RestaurantTable& table);

  // On the worker.
  static Tables listAll(Session& session);
  static std::optional<core::RestaurantTable> findById(Session& session, std::string_view id);
  static void upsert(Session& session, const core::RestaurantTable& table);
  static void replaceAll(Session& session, const Tables& tables);
  static void rewriteRawJson(Session& session, const core::RestaurantTable& table);

 private:
  static RestaurantTablesCompanion toRow(const core::RestaurantTable& table);
  static core::RestaurantTable fromRow(const RestaurantTableRow& row);
  static SelectQuery<RestaurantTablesTable> liveTablesQuery();

  AppDatabase& m_db;
};

}  // namespace local_db
