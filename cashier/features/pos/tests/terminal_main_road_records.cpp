// First: the records before any Qt header eats the "slots" of a combo.
#include "core/models/product.h"
#include "local_db/dao/products_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"

#include "cashier/features/pos/tests/terminal_main_road_parts.h"

#include <string>
#include <utility>

#include "cashier/core/db/db_future_await.h"
#include "cashier/features/print/providers/print_providers.h"
#include "local_db/database/app_database.h"
#include "test_support/fake_print_service.h"

namespace cashier {
namespace {

// The fixed fields show up in what the test expects: a vatPercent of 12 is the number that ends
// each dish's part of the receipt line.
core::Product dish(std::string id, std::string name, double price, std::string mxik) {
  core::Product p;
  p.id = std::move(id);
  p.deviceId = "srv";
  p.name = std::move(name);
  p.categoryId = "c1";
  p.price = price;
  p.mxik = std::move(mxik);
  p.packageCode = "1500";
  p.vatPercent = 12;
  return p;
}

}  // namespace

// The records are taken by value, so they live in the coroutine's frame across the co_await; db is
// a reference and has to outlive the task. The products are awaited, while the three later writes
// block on get().
QCoro::Task<> storeMainRoadRecords(local_db::AppDatabase& db, std::vector<core::Room> rooms,
                                   core::RestaurantTable table, core::User staff) {
  std::vector<core::Product> dishes = {dish("p1", "Osh", 45000, "10202001001000000"),
                                       dish("p2", "Choy", 5000, "10202001002000000")};
  co_await db.productsDao().replaceAll(std::move(dishes));
  db.roomsDao().replaceAll(rooms).get();
  db.restaurantTablesDao().upsert(table).get();
  // The lambda holds staff by reference, which works because get() blocks until the session has
  // run it.
  db.run([&staff](local_db::Session& session) {
      local_db::UsersDao::upsert(session, staff);
    }).get();
}

std::shared_ptr<test_support::FakePrintService> recordingPrinter() {
  return std::make_shared<test_support::FakePrintService>();
}

// The lambda keeps a shared pointer, so the provider hands out the very instance whose recorded
// receipts the test reads.
Override printerOverride(std::shared_ptr<test_support::FakePrintService> printer) {
  return printServiceProvider.overrideWith([printer](Ref&) { return printer; });
}

}  // namespace cashier
