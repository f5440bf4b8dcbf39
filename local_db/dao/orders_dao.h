#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/order.h"
#include "core/records/list.h"
#include "core/utils/clock.h"
#include "local_db/database/db_future.h"
#include "local_db/database/select_query.h"
#include "local_db/database/watch_handle.h"
#include "local_db/tables/orders_table.h"

namespace local_db {

class AppDatabase;
class Session;

/// The local cache of orders, and its only reader and writer. A row keeps the
/// order's cache JSON (the wire form plus the refund state) in raw_json with a
/// few mirrored columns; version, cloud_lsn and reconciled_at belong to the row
/// and are never taken from an `Order`: a write keeps those of the row it
/// meets, and a read lays cloud_lsn and reconciled_at over the parsed order.
///
/// Each operation comes twice: asynchronous on the database, run on its worker,
/// and as a function over the worker's Session for transaction bodies and the
/// upgrade steps, which run on the worker already.
class OrdersDao {
 public:
  using Orders = core::List<core::Order>;
  using OrdersListener = std::function<void(Result<Orders>)>;

  /// `clock` gives "now" for deactivation; it must outlive the object.
  explicit OrdersDao(AppDatabase& db, const core::Clock& clock = core::SystemClock::instance())
      : m_db(db), m_clock(clock) {}

  [[nodiscard]] const OrdersTable& orders() const { return OrdersTable::instance(); }

  /// The order of that id, also when its row is marked deleted; a row that
  /// cannot be read fails the call.
  DbFuture<std::optional<core::Order>> findById(std::string id) const;
  /// Writes the order in one statement; an existing row keeps its version,
  /// cloud sequence number and reconciliation time and becomes live again.
  DbFuture<void> upsert(core::Order order) const;
  /// `upsert` for each order, in list order, in one transaction: all or none.
  DbFuture<void> upsertAll(std::vector<core::Order> orders) const;
  /// The live orders that are neither completed nor cancelled, newest created
  /// first, now and after every write to the table. A row that cannot be read
  /// is logged with its id and left out.
  WatchHandle watchActive(OrdersListener listener) const;
  /// Marks deleted, with updated_at now, every live order that is neither
  /// completed nor cancelled, is not in `keep` (no id test when it is empty)
  /// and was last updated before `cutoff` (whole seconds); gives their number.
  DbFuture<int64_t> deactivateActiveNotIn(std::set<std::string> keep, core::DateTime cutoff) const;

  // On the worker.
  static std::optional<core::Order> findById(Session& session, std::string_view id);
  static void upsert(Session& session, const core::Order& order);
  static void upsertAll(Session& session, const std::vector<core::Order>& orders);
  static Orders listActive(Session& session);
  static int64_t deactivateActiveNotIn(Session& session, const std::set<std::string>& keep,
                                       const core::DateTime& cutoff, const core::DateTime& now);

  /// The row written for an order: its mirrored columns and raw_json present,
  /// the row's own synchronisation state and deleted mark absent.
  static OrdersCompanion toRow(const core::Order& order);
  /// The order in raw_json with the row's cloud_lsn and reconciled_at, also
  /// when these are NULL.
  static core::Order fromRow(const OrderRow& row);

 private:
  static SelectQuery<OrdersTable> activeQuery();

  AppDatabase& m_db;
  const core::Clock& m_clock;
};

}  // namespace local_db
