/*
 * Connects the menu tests to the local database and the markings client. Reads of the cache go
 * through the DAOs' watches and take the first emission, while seeding turns JSON into records and
 * waits until the write is done. The explicit instantiations at the end pair with the extern
 * declarations in the header.
 */
#include "cashier/features/pos/tests/menu_fixture.h"

#include <optional>
#include <utility>

#include "cashier/core/db/db_future_await.h"
#include "cashier/features/pos/data/markings_repository.h"
#include "local_db/dao/categories_dao.h"
#include "local_db/dao/combos_dao.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier::menu_test {
namespace {

// Wraps a database future in a task, the form that finish() can wait on.
QCoro::Task<> awaitedVoid(local_db::DbFuture<void> call) {
  co_await std::move(call);
}

QCoro::Task<> done() {
  co_return;
}

// Subscribes, then waits until the listener has filled rows. A timeout fails the test without
// ending it, and an empty list is returned. The handle is declared after rows, which the listener
// refers to, and so is destroyed before it.
template <typename List, typename Watch>
List firstEmission(Watch watch) {
  std::optional<List> rows;
  auto handle = watch([&](local_db::Result<List> r) { rows = std::move(r).value(); });
  EXPECT_TRUE(test_support::waitUntil([&] { return rows.has_value(); }));
  return rows.value_or(List{});
}

}  // namespace

MarkingsRepository MenuTest::markings() {
  // The callback stands in for the outbox and holds the fixture by pointer, so the repository must
  // not outlive the test.
  return MarkingsRepository(client, timers, [this](OutboxEntry entry) {
    queuedMarkings.push_back(std::move(entry));
    return done();
  });
}

core::List<core::Product> MenuTest::cachedProducts() {
  return firstEmission<local_db::ProductsDao::Products>(
      [&](auto listener) { return db->productsDao().watchAll(std::move(listener)); });
}

core::List<core::Category> MenuTest::cachedCategories() {
  return firstEmission<local_db::CategoriesDao::Categories>(
      [&](auto listener) { return db->categoriesDao().watchAll(std::move(listener)); });
}

core::List<core::Combo> MenuTest::cachedCombos() {
  // Combos are read through watchActive, not watchAll as above, so a combo that watch leaves out
  // is not seen here.
  return firstEmission<local_db::CombosDao::Combos>(
      [&](auto listener) { return db->combosDao().watchActive(std::move(listener)); });
}

void MenuTest::seedProducts(const std::vector<Json>& products) {
  finish(awaitedVoid(db->productsDao().replaceAll(productRecordsOf(products))));
}

void MenuTest::seedCategories(const std::vector<Json>& categories) {
  finish(awaitedVoid(db->categoriesDao().replaceAll(categoryRecordsOf(categories))));
}

std::vector<PosRequest> MenuTest::requestsTo(std::string_view path) const {
  // Takes the path without the API prefix, which api() adds, and looks at GET requests only.
  return server.requests("GET", api(path));
}

}  // namespace cashier::menu_test

namespace cashier {

template Result<core::List<core::Product>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::Product>>>);
template Result<core::List<core::Category>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::Category>>>);
template Result<core::List<core::Combo>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::Combo>>>);
template Result<core::List<core::ProductVariant>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::ProductVariant>>>);
template Result<core::List<core::ModifierGroup>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::ModifierGroup>>>);
// The modifier groups are also awaited as a plain list, a separate signature from the Result
// above.
template core::List<core::ModifierGroup> PosServerTest::finish(
    QCoro::Task<core::List<core::ModifierGroup>>);

}  // namespace cashier
