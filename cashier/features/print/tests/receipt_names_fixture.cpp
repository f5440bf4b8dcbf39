/*
 * Builds the database that the receipt tests read: one room, four tables that each reach their
 * printed place by another route, and a cashier, a waiter and an admin. SetUp opens it with a hook
 * on the SQL text and waits for each write to finish, so the rows are stored before a test body
 * starts.
 */
#include "cashier/features/print/tests/receipt_names_fixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cashier/core/db/database_provider.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"

namespace cashier::print_test {
namespace {

core::RestaurantTable tableOf(std::string id, int64_t number, std::optional<std::string> roomId,
                              std::string section, std::optional<std::string> label = {},
                              std::optional<std::string> waiter = {}) {
  core::RestaurantTable table;
  table.id = std::move(id);
  table.deviceId = "srv";
  table.number = number;
  table.roomId = std::move(roomId);
  table.section = std::move(section);
  table.label = std::move(label);
  table.waiterName = std::move(waiter);
  return table;
}

core::User userOf(std::string id, std::string name, core::UserRole role) {
  core::User user;
  user.id = std::move(id);
  user.deviceId = "srv";
  user.name = std::move(name);
  user.role = role;
  user.pin = "0000";
  return user;
}

}  // namespace

ReceiptNamesTest::ReceiptNamesTest() = default;
ReceiptNamesTest::~ReceiptNamesTest() = default;

void ReceiptNamesTest::SetUp() {
  db = openCashierDatabase(dir.path() / "db", timers, [this](std::string_view sql) {
    // Counts a statement only if it starts with SELECT and mentions users, so one that starts with
    // INSERT leaves the count alone.
    if (sql.find("users") != std::string_view::npos && sql.starts_with("SELECT")) ++userReads;
  });
  core::Room hall;
  hall.id = "r1";
  // The padding, here and in some names below, lets a test see that printed names are trimmed.
  hall.name = " Zal ";
  db->roomsDao().replaceAll({hall}).get();
  // t1 has a word as its section, t2 a bare id, t3 a real room with a label and a waiter, and t4
  // the room's id in section while roomId is empty.
  for (auto table :
       {tableOf("t1", 5, std::nullopt, " Terrace "),
        tableOf("t2", 6, std::nullopt, "0B7C2F5E-8d3a-4c1e-9f60-2a4b6c8d0e1f"),
        tableOf("t3", 7, "r1", "", "VIP", " Ali "), tableOf("t4", 8, std::nullopt, "r1")}) {
    db->restaurantTablesDao().upsert(table).get();
  }
  db->run([](local_db::Session& session) {
      local_db::UsersDao::upsert(session, userOf("c1", "Malika", core::UserRole::cashier));
      local_db::UsersDao::upsert(session, userOf("w1", "Bobur", core::UserRole::waiter));
      local_db::UsersDao::upsert(session, userOf("e1", " Sardor ", core::UserRole::admin));
    }).get();
}

}  // namespace cashier::print_test
