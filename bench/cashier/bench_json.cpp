/*
 * Builds the menus, tables, settings and scripted server answers that the benches feed to the
 * till, and reads such texts back into model objects. Menu and table data go through JSON before
 * they become models, so a bench holds what parsing yields and not hand-filled objects. The answer
 * builders wrap a body and its HTTP status for the server double to send. No state is kept between
 * calls: results depend on the arguments alone, and the output vectors are appended to, never
 * cleared.
 */
#include "bench/cashier/bench_json.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "core/models/order.h"
#include "core/utils/json_text.h"
#include "test_support/json_instances.h"
#include "test_support/menu_json.h"
#include "test_support/pos_server_double.h"

namespace bench {

cashier::BranchSettings serviceChargeSettings() {
  return cashier::BranchSettings(
      nlohmann::json{{"serviceChargeEnabled", true}, {"serviceChargeRate", 10}});
}

std::vector<core::Product> menuProducts(int products) {
  std::vector<core::Product> read;
  for (const auto& p : nlohmann::ordered_json::parse(test_support::menuJson(products))) {
    read.push_back(core::Product::fromJson(p));
  }
  return read;
}

// Cuts the parsed menu into pages and reads its products in the same pass, so both outputs keep
// the menu's order. A menu of 250 with a page size of 100 gives pages of 100, 100 and 50, each
// stating the total of 250. The page size must be above 0, or the start would never advance.
void pageMenu(int products, size_t pageSize, std::vector<std::string>& texts,
              std::vector<core::Product>& read) {
  const auto menu = nlohmann::ordered_json::parse(test_support::menuJson(products));
  for (size_t start = 0; start < menu.size(); start += pageSize) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // The second bound cuts the last page short when the menu does not divide evenly.
    for (size_t i = start; i < start + pageSize && i < menu.size(); ++i) {
      items.push_back(menu[i]);
      read.push_back(core::Product::fromJson(menu[i]));
    }
    texts.push_back(core::dumpJson(nlohmann::ordered_json{{"items", items}, {"total", products}}));
  }
}

// Rooms go round by the remainder of 4, so table 4 is in room-0 and table 5 in room-1. Each third
// table is occupied: of 12 tables these are 3, 6, 9 and 12, and table 3 was taken three hours
// after 09:00, at 12:00.
std::string floorTables(int count, std::vector<core::RestaurantTable>& read) {
  const core::DateTime created = core::DateTime::utc(2025, 1, 10, 9, 0, 0);
  nlohmann::ordered_json tables = nlohmann::ordered_json::array();
  for (int i = 1; i <= count; ++i) {
    core::RestaurantTable t;
    t.id = "table-" + std::to_string(i);
    t.deviceId = "srv-1";
    t.roomId = "room-" + std::to_string(i % 4);
    t.number = i;
    t.section = *t.roomId;
    t.capacity = 4;
    if (i % 3 == 0) {
      t.status = core::TableStatus::occupied;
      t.currentGuests = 2;
      t.currentOrderId = "order-" + std::to_string(i);
      t.occupiedAt = created.add(std::chrono::hours(i));
    }
    t.createdAt = created;
    t.updatedAt = created;
    tables.push_back(t.toJson());
    // Read back from the JSON just written instead of copying the table, so the list matches what
    // a parse of the returned text would give.
    read.push_back(core::RestaurantTable::fromJson(nlohmann::json(tables.back())));
  }
  return core::dumpJson(tables);
}

void parseJson(const std::string& text) {
  auto parsed = nlohmann::json::parse(text);
  benchmark::DoNotOptimize(parsed);
}

test_support::PosAnswer versionedOrder(const core::Order& order, int64_t version) {
  return test_support::PosAnswer::json(200, {{"order", order.toJson()}, {"version", version}});
}

test_support::PosAnswer lockTaken(const std::string& orderId) {
  return test_support::PosAnswer::json(200, {{"orderId", orderId},
                                             {"deviceId", "till-1"},
                                             {"employeeId", "w1"},
                                             {"acquiredAt", "2025-03-05T09:00:00Z"},
                                             {"expiresAt", "2099-03-05T09:02:00Z"},
                                             {"lastHeartbeatAt", "2025-03-05T09:00:00Z"}});
}

test_support::PosAnswer staleVersion(int64_t current) {
  return test_support::PosAnswer::json(412, {{"detail", "stale"}, {"currentVersion", current}});
}

// The total is passed in and not counted, so a page of 50 orders can belong to a list of 1,200.
test_support::PosAnswer orderPage(const std::vector<core::Order>& orders, int total) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const core::Order& order : orders) items.push_back(order.toJson());
  return test_support::PosAnswer::json(200, {{"items", items}, {"total", total}});
}

void readOrderPage(const std::string& text, std::vector<core::Order>& into) {
  // The parsed body needs a name: at() returns a reference into it, which must stay valid for the
  // whole loop.
  const auto body = nlohmann::json::parse(text);
  for (const auto& item : body.at("items")) into.push_back(core::Order::fromJson(item));
}

}  // namespace bench
