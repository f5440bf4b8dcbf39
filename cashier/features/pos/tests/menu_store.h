#pragma once

// The menu written into the till's database as the menu cache keeps it, made
// in menu_store.cpp, so that a suite's file does not parse the database's
// tables nor instantiate the awaiting of their writes.

#include <QCoro/QCoroTask>

#include "core/models/category.h"
#include "core/models/product.h"
#include "core/records/list.h"

namespace local_db {
class AppDatabase;
}

namespace cashier {

/// Replaces the stored categories with `categories`.
QCoro::Task<> storeCategories(local_db::AppDatabase& db, core::List<core::Category> categories);
/// Replaces the stored products with `products`.
QCoro::Task<> storeProducts(local_db::AppDatabase& db, core::List<core::Product> products);

}  // namespace cashier
