#pragma once

// The main road suite's server (terminal_main_road_json.cpp), its stored
// records and printer (terminal_main_road_records.cpp), made apart
// from the fixture: with the JSON library, the local tables and the screen together
// the fixture took a file over the memory a compile may take.

#include <cstdint>
#include <memory>
#include <vector>

#include <qcorotask.h>
#include <QString>

namespace core {
struct Order;
struct RestaurantTable;
struct Room;
struct Shift;
struct User;
}  // namespace core

namespace local_db {
class AppDatabase;
}

namespace test_support {
class FakePrintService;
class PosServerDouble;
}  // namespace test_support

namespace cashier {

class Override;

/// Routes the server, whose REST interface is under `apiRoot`, to keep in `order` the order as the
/// till sends it, at `version` and `created` once posted, and the payments posted for it; after the
/// sale it gives the shift `counted`.
void serveMainRoad(test_support::PosServerDouble& server, const QString& apiRoot,
                   core::Order& order, bool& created, int64_t& version, const core::Shift& counted);

/// Answers the line changes of the order with `order` without its lines, at
/// the next `version`, as a server that forgot them.
void serveLinesForgotten(test_support::PosServerDouble& server, const QString& apiRoot,
                         core::Order& order, int64_t& version);

/// The two dishes in the menu cache, and `table`, the rooms and `staff` as
/// their syncs leave them in the local database, for the names on the
/// receipts.
QCoro::Task<> storeMainRoadRecords(local_db::AppDatabase& db, std::vector<core::Room> rooms,
                                   core::RestaurantTable table, core::User staff);

/// A printer that records what it is asked, and the override that gives it
/// to the till.
std::shared_ptr<test_support::FakePrintService> recordingPrinter();
Override printerOverride(std::shared_ptr<test_support::FakePrintService> printer);

}  // namespace cashier
