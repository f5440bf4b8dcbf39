#include "local_db/dao/orders_dao.h"

#include "core/enums/wire_enum.h"
#include "core/utils/order_policies.h"
#include "local_db/dao/cached_record_read.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const OrdersTable& table() {
  return OrdersTable::instance();
}

// One statement, so that no other write can land between reading the row's
// synchronisation state and writing the new row. The columns are those that
// `toRow` makes present, in column order; version, cloud_lsn and reconciled_at
// keep the values of the row met, and deleted returns to its default.
constexpr SqlText kUpsertSql =
    "INSERT INTO \"orders\" (\"id\", \"device_id\", \"order_type\", \"source\", \"status\", "
    "\"table_id\", \"customer_phone\", \"cashier_session_id\", \"waiter_id\", \"total\", "
    "\"discount\", \"created_at\", \"updated_at\", \"synced_at\", \"raw_json\") "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (\"id\") DO UPDATE SET \"device_id\" = excluded.\"device_id\", "
    "\"order_type\" = excluded.\"order_type\", \"source\" = excluded.\"source\", "
    "\"status\" = excluded.\"status\", \"table_id\" = excluded.\"table_id\", "
    "\"customer_phone\" = excluded.\"customer_phone\", "
    "\"cashier_session_id\" = excluded.\"cashier_session_id\", "
    "\"waiter_id\" = excluded.\"waiter_id\", \"total\" = excluded.\"total\", "
    "\"discount\" = excluded.\"discount\", \"created_at\" = excluded.\"created_at\", "
    "\"updated_at\" = excluded.\"updated_at\", \"synced_at\" = excluded.\"synced_at\", "
    "\"deleted\" = excluded.\"deleted\", \"raw_json\" = excluded.\"raw_json\";";

/// The bound values of the upsert; encoding the order (where a real that is not
/// finite is refused) and validation both happen here, before any SQL.
SqlArgs upsertValues(const core::Order& order) {
  OrdersCompanion row = OrdersDao::toRow(order);
  table().validateIntegrity(row, true);
  return companionWrite(std::move(row)).values;
}

// Named rather than the finished ones excluded, so that the re-read after every
// write searches the status index instead of scanning every finished order of
// the day. Every status but the finished ones, so a new one counts as open. A
// stored status outside these is left out either way: the row's JSON carries the
// same text and cannot be read.
const SqlArgs& openStatuses() {
  static const SqlArgs statuses = [] {
    SqlArgs out;
    for (const auto status : core::enumValues<core::OrderStatus>()) {
      if (!core::isFinishedStatus(status)) out.emplace_back(core::enumWire(status));
    }
    return out;
  }();
  return statuses;
}

}  // namespace

OrdersCompanion OrdersDao::toRow(const core::Order& order) {
  return OrdersCompanion::insert(order.id, order.deviceId,
                                 std::string(core::enumWire(order.orderType)),
                                 std::string(core::enumWire(order.status)), order.createdAt,
                                 order.updatedAt, order.toCacheJsonText())
      .copyWith({.source = core::enumWire(order.source),
                 .tableId = order.tableId,
                 .customerPhone = order.customerPhone,
                 .cashierSessionId = order.cashierSessionId,
                 .waiterId = order.waiterId,
                 .total = order.total,
                 .discount = order.discount,
                 .syncedAt = order.syncedAt});
}

core::Order OrdersDao::fromRow(const OrderRow& row) {
  core::Order order = readCachedRecord<core::Order>(row.rawJson);
  order.cloudLsn = row.cloudLsn;
  order.reconciledAt = row.reconciledAt;
  return order;
}

SelectQuery<OrdersTable> OrdersDao::activeQuery() {
  // Times are whole seconds; orders of one second come in the order they were
  // first written, as a scan of the table gave them, not grouped by status as
  // the index gives them.
  return SelectQuery(table())
      .where(table().status.isIn(openStatuses()))
      .where(table().deleted.eq(false))
      .orderBy(table().createdAt.desc())
      .orderBy(SqlExpr("rowid", {}).asc());
}

std::optional<core::Order> OrdersDao::findById(Session& session, std::string_view id) {
  auto row = session.single(SelectQuery(table()).where(table().id.eq(id)));
  if (!row) return std::nullopt;
  return fromRow(*row);
}

void OrdersDao::upsert(Session& session, const core::Order& order) {
  session.customWrite(table(), kUpsertSql, upsertValues(order));
}

void OrdersDao::upsertAll(Session& session, const std::vector<core::Order>& orders) {
  if (orders.empty()) return;
  // Every order is encoded first, so one that cannot be written stops the
  // whole list before the transaction begins.
  std::vector<SqlArgs> rows;
  rows.reserve(orders.size());
  for (const auto& order : orders) rows.push_back(upsertValues(order));
  session.transaction([&](Session& s) {
    for (const auto& values : rows) s.customWrite(table(), kUpsertSql, values);
  });
}

OrdersDao::Orders OrdersDao::listActive(Session& session) {
  return Orders(readRowsSkippingUnreadable<core::Order>(
      session, activeQuery().plan(),
      [](const ResultRow& row) { return fromRow(table().map(row)); }));
}

int64_t OrdersDao::deactivateActiveNotIn(Session& session, const std::set<std::string>& keep,
                                         const core::DateTime& cutoff, const core::DateTime& now) {
  std::vector<Filter> where = {table().deleted.eq(false), table().status.isIn(openStatuses()),
                               table().updatedAt.lt(cutoff)};
  if (!keep.empty()) where.push_back(inTextArray(table().id, keep, true));
  return session.update(OrdersCompanion{.updatedAt = now, .deleted = true}, where);
}

DbFuture<std::optional<core::Order>> OrdersDao::findById(std::string id) const {
  return m_db.run([id = std::move(id)](Session& session) { return findById(session, id); });
}

DbFuture<void> OrdersDao::upsert(core::Order order) const {
  return m_db.run([order = std::move(order)](Session& session) { upsert(session, order); });
}

DbFuture<void> OrdersDao::upsertAll(std::vector<core::Order> orders) const {
  return m_db.run([orders = std::move(orders)](Session& session) { upsertAll(session, orders); });
}

WatchHandle OrdersDao::watchActive(OrdersListener listener) const {
  return m_db.watchTable(
      table(), [](Session& session) { return listActive(session); }, std::move(listener));
}

DbFuture<int64_t> OrdersDao::deactivateActiveNotIn(std::set<std::string> keep,
                                                   core::DateTime cutoff) const {
  return m_db.run([keep = std::move(keep), cutoff, now = m_clock.now()](Session& session) {
    return deactivateActiveNotIn(session, keep, cutoff, now);
  });
}

}  // namespace local_db
