/*
 * Hands each list over to its DAO's replaceAll and awaits the write, so a caller that awaits the
 * task continues only after the write has ended.
 */
#include "cashier/features/pos/tests/menu_store.h"

#include <utility>

#include "cashier/core/db/db_future_await.h"
#include "local_db/dao/categories_dao.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

// The list lives in the coroutine, but `db` is a reference and has to outlive the task.
QCoro::Task<> storeCategories(local_db::AppDatabase& db, core::List<core::Category> categories) {
  co_await db.categoriesDao().replaceAll(std::move(categories));
}

QCoro::Task<> storeProducts(local_db::AppDatabase& db, core::List<core::Product> products) {
  co_await db.productsDao().replaceAll(std::move(products));
}

}  // namespace cashier
