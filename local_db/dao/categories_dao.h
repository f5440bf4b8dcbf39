#pragma once

#include <functional>

#include "core/models/category.h"
#include "core/records/list.h"
#include "local_db/database/db_future.h"
#include "local_db/database/watch_handle.h"
#include "local_db/tables/categories_table.h"

namespace local_db {

class AppDatabase;

/// The menu's categories as last fetched from the server; a row keeps the
/// category's JSON in raw_json, which alone makes the category read back.
class CategoriesDao {
 public:
  using Categories = core::List<core::Category>;
  using CategoriesListener = std::function<void(Result<Categories>)>;

  explicit CategoriesDao(AppDatabase& db) : m_db(db) {}

  /// In one transaction: every row goes and the given categories come, in
  /// list order (of two with one id the later stays). A category that cannot
  /// be written is refused before any SQL runs; any failure leaves the old rows.
  DbFuture<void> replaceAll(Categories categories) const;
  /// The categories not marked deleted, inactive ones included, in menu order,
  /// now and after every change of the table. A row that cannot be read is
  /// logged and left out.
  WatchHandle watchAll(CategoriesListener listener) const;

 private:
  static CategoriesCompanion toRow(const core::Category& category);

  AppDatabase& m_db;
};

}  // namespace local_db
