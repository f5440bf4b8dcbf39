/*
 * Builds an OrdersRepository over the base fixture's client and database, with the clock set to
 * 09:00 UTC. What the repository hands on for replay is collected in `outbox`. `stored` and
 * `deletedIds` read the local database directly, so a test can compare it with what a call
 * answered.
 */
#include "cashier/features/pos/tests/orders_fixture.h"

#include <utility>

#include "cashier/features/pos/data/orders_repository.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {
namespace {

QCoro::Task<> done() {
  co_return;
}

}  // namespace

OrdersTest::OrdersTest() = default;
OrdersTest::~OrdersTest() = default;

void OrdersTest::SetUp() {
  PosServerTest::SetUp();
  clock.set(core::DateTime::utc(2025, 3, 5, 9, 0, 0).toLocal());
  repo = std::make_shared<OrdersRepository>(client, db, [this](OutboxEntry entry) {
    outbox.push_back(std::move(entry));
    return done();
  });
}

local_db::OrdersDao& OrdersTest::orders() {
  return db->ordersDao();
}

std::optional<core::Order> OrdersTest::stored(const std::string& id) {
  return orders().findById(id).get();
}

std::string OrdersTest::deletedIds() {
  // The inner query sorts before the ids are joined; ifnull turns the NULL that group_concat gives
  // over no rows into an empty text.
  const auto rows = db->customSelect(
                          "SELECT ifnull(group_concat(id), '') AS ids FROM "
                          "(SELECT id FROM orders WHERE deleted = 1 ORDER BY id);")
                        .get();
  return rows.at(0).read<std::string>("ids");
}

#define CASHIER_ORDERS_FIXTURE_MAKE(T)                               \
  template QCoro::Task<std::string> outcome(QCoro::Task<Result<T>>); \
  template Result<T> PosServerTest::finish(QCoro::Task<Result<T>>);
CASHIER_ORDERS_FIXTURE_RESULTS(CASHIER_ORDERS_FIXTURE_MAKE)
#undef CASHIER_ORDERS_FIXTURE_MAKE

}  // namespace cashier
