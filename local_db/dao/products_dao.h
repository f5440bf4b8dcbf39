#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/models/product.h"
#include "core/records/list.h"
#include "local_db/database/db_future.h"
#include "local_db/database/watch_handle.h"
#include "local_db/tables/products_table.h"

namespace local_db {

class AppDatabase;

/// The menu's products as last fetched from the server. A row keeps the
/// product's JSON in raw_json; reads lay the row's stock columns over it, so a
/// product whose tracked stock is used up is never offered as available.
/// Encoding and decoding run on the database worker, never on the caller's
/// thread: a full menu is megabytes of JSON.
class ProductsDao {
 public:
  using Products = core::List<core::Product>;
  using ProductsListener = std::function<void(Result<Products>)>;

  explicit ProductsDao(AppDatabase& db) : m_db(db) {}

  /// In one transaction: every row goes and the given products come, in list
  /// order (of two with one id the later stays). A product that cannot be
  /// written is refused before any SQL runs; any failure leaves the old rows.
  DbFuture<void> replaceAll(Products products) const;
  /// The products not marked deleted, in menu order, now and after every
  /// change of the table. A row that cannot be read is logged and left out.
  WatchHandle watchAll(ProductsListener listener) const;
  /// The product of that id, also when its row is marked deleted; a row that
  /// cannot be read fails the call.
  DbFuture<std::optional<core::Product>> findById(std::string id) const;

 private:
  static ProductsCompanion toRow(const core::Product& product);
  static core::Product fromRow(const ProductRow& row);

  AppDatabase& m_db;
};

}  // namespace local_db
