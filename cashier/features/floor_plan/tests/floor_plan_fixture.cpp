/*
 * Builds the records the floor plan's suites share and reads the cache back as short texts they
 * can compare. The fixture puts a real repository over the base fixture's client and database, so
 * a test can seed rows, let the repository work and look at what is stored. The seeding and
 * reading helpers wait for the database, so their effect or answer is there when they return.
 */
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <algorithm>
#include <utility>

#include "cashier/features/floor_plan/data/server_floor_plan_repository.h"
#include "local_db/dao/reservations_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/database/app_database.h"

namespace cashier::floor_test {

namespace {

// One fixed time for all records, so that two built alike are equal in each run.
const core::DateTime kCreated = core::DateTime::utc(2025, 1, 10, 9, 0, 0);

}  // namespace

// The status is left at the model's default, which the suites read as "free".
core::RestaurantTable tableOf(const std::string& id, std::optional<std::string> roomId,
                              int64_t number, const std::string& section) {
  core::RestaurantTable t;
  t.id = id;
  t.deviceId = "srv-1";
  t.roomId = std::move(roomId);
  t.number = number;
  t.section = section;
  t.capacity = 4;
  t.createdAt = kCreated;
  t.updatedAt = kCreated;
  return t;
}

core::Room roomOf(const std::string& id, const std::string& name, int64_t displayOrder) {
  core::Room r;
  r.id = id;
  r.name = name;
  r.displayOrder = displayOrder;
  r.createdAt = kCreated;
  r.updatedAt = kCreated;
  return r;
}

// `day` is stored as given, not cut to midnight, so the caller passes the midnight itself, for
// example from `midnightOf`.
core::Reservation reservationOf(const std::string& id, const core::DateTime& day,
                                const std::string& time, const std::string& status,
                                std::vector<std::string> tableIds, bool synced) {
  core::Reservation r;
  r.id = id;
  r.deviceId = "srv-1";
  r.customerName = "Mehmon " + id;
  r.customerPhone = "+998901234567";
  r.date = day;
  r.time = time;
  r.guestCount = 2;
  r.tableIds = std::move(tableIds);
  r.status = status;
  r.createdAt = kCreated;
  r.updatedAt = kCreated;
  if (synced) r.syncedAt = kCreated;
  return r;
}

// The local day is taken after the conversion: at UTC+5, 20:30 UTC on the 10th is 01:30 on the
// 11th and gives the 11th's midnight.
core::DateTime midnightOf(const core::DateTime& at) {
  const core::CivilTime day = at.toLocal().civil();
  return core::DateTime::local(day.year, day.month, day.day);
}

FloorPlanTest::FloorPlanTest() = default;
FloorPlanTest::~FloorPlanTest() = default;

void FloorPlanTest::SetUp() {
  // The base goes first, since the repository is built from its client and database.
  PosServerTest::SetUp();
  repository = std::make_shared<ServerFloorPlanRepository>(client, db);
}

void FloorPlanTest::seedTables(const std::vector<core::RestaurantTable>& tables) {
  db->restaurantTablesDao().replaceAll(tables).get();
}

void FloorPlanTest::seedReservations(const std::vector<core::Reservation>& reservations) {
  // Each row is waited for before the next is written.
  for (const auto& r : reservations) db->reservationsDao().upsert(r).get();
}

std::optional<core::RestaurantTable> FloorPlanTest::cachedTable(const std::string& id) {
  return db->restaurantTablesDao().findById(id).get();
}

std::string FloorPlanTest::cachedTableIds() {
  std::string ids;
  for (const auto& t : db->restaurantTablesDao().listAll().get()) {
    ids += (ids.empty() ? "" : ",") + t.id;
  }
  return ids;
}

std::string FloorPlanTest::reservationIdsOn(const core::DateTime& day) {
  // Empty until the watch has reported, which keeps "no answer yet" apart from a day without
  // reservations: the first ends as "?", the second as "".
  std::optional<std::vector<std::string>> ids;
  local_db::WatchHandle watch = db->reservationsDao().watchByDate(
      day, [&ids](local_db::Result<local_db::ReservationsDao::Reservations> read) {
        std::vector<std::string> found;
        for (const auto& r : read.value()) found.push_back(r.id);
        ids = std::move(found);
      });
  EXPECT_TRUE(test_support::waitUntil([&] { return ids.has_value(); }));
  // The callback writes to the local `ids`, so the watch has to end before this function does.
  watch.release();
  if (!ids) return "?";
  // Sorted by id, so the text does not hang on the order of the rows: r2 and r1 give "r1,r2".
  std::sort(ids->begin(), ids->end());
  std::string text;
  for (const auto& id : *ids) text += (text.empty() ? "" : ",") + id;
  return text;
}

bool FloorPlanTest::waitForLog(std::string_view part) {
  // Looks through all records kept so far, so one logged before the call ends the wait at once.
  return test_support::waitUntil([&] {
    const auto records = log.records();
    return std::any_of(records.begin(), records.end(), [&](const core::LogRecord& r) {
      return r.message.find(part) != std::string::npos;
    });
  });
}

}  // namespace cashier::floor_test
