/*
 * Turns menu products into rows and back, and posts each read and write to the database worker as
 * a closure that owns its arguments. Writing passes through `toRow` into `replaceTableRows`; the
 * watched list and the lookup by id both end in `fromRow`, so the stock rule there holds for
 * either way of reading.
 */
#include "local_db/dao/products_dao.h"

#include "local_db/dao/cached_record_read.h"
#include "local_db/database/app_database.h"

namespace local_db {
namespace {

const ProductsTable& table() {
  return ProductsTable::instance();
}

}  // namespace

ProductsCompanion ProductsDao::toRow(const core::Product& p) {
  return ProductsCompanion::insert(p.id, p.deviceId, p.name, p.categoryId, p.price, p.createdAt,
                                   p.updatedAt, p.toCacheJsonText())
      .copyWith({.isAvailable = p.isAvailable,
                 .isPopular = p.isPopular,
                 .sortOrder = p.sortOrder,
                 .syncedAt = p.syncedAt,
                 .stock = p.stock,
                 .trackStock = p.trackStock});
}

core::Product ProductsDao::fromRow(const ProductRow& row) {
  core::Product p = readCachedRecord<core::Product>(row.rawJson);
  // Tracked stock that is NULL counts as 0.0 and so as used up; -2.0 does too, while 0.5 leaves
  // the flag alone. The line can clear the flag but not set it, so a product its JSON calls
  // unavailable stays so with stock left.
  if (row.trackStock && row.stock.value_or(0.0) <= 0.0) p.isAvailable = false;
  p.stock = row.stock;
  p.trackStock = row.trackStock;
  return p;
}

DbFuture<void> ProductsDao::replaceAll(Products products) const {
  return m_db.run([products = std::move(products)](Session& session) {
    replaceTableRows(session, table(), products, toRow);
  });
}

WatchHandle ProductsDao::watchAll(ProductsListener listener) const {
  return m_db.watchTable(
      table(),
      [plan = liveRowsInMenuOrder(table()).plan()](Session& session) {
        return Products(readRowsSkippingUnreadable<core::Product>(
            session, plan, [](const ResultRow& row) { return fromRow(table().map(row)); }));
      },
      std::move(listener));
}

DbFuture<std::optional<core::Product>> ProductsDao::findById(std::string id) const {
  return m_db.run([id = std::move(id)](Session& session) -> std::optional<core::Product> {
    auto row = session.single(SelectQuery(table()).where(table().id.eq(id)));
    if (!row) return std::nullopt;
    return fromRow(*row);
  });
}

}  // namespace local_db
