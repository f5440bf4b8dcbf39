/*
 * Keeps the cached rooms, tables and reservations in step with the server and lets screens watch
 * the cached rows. A watch starts a refresh in the background and at once returns a stream over
 * the local database, so fetched data reaches the screen by way of the rows. Socket events and
 * answered status changes are written to the same table rows. Both also record the table's
 * version, from which the next status change starts.
 */
#include "cashier/features/floor_plan/data/server_floor_plan_repository.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/db/db_watch_stream.h"
#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_path.h"
#include "cashier/core/network/refresh_from_server.h"
#include "cashier/features/floor_plan/data/floor_plan_answers.h"
#include "cashier/features/reservation/data/reservation_answers.h"
#include "core/utils/local_day.h"
#include "core/utils/logger.h"
#include "local_db/dao/reservations_dao.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

// Coroutines and callbacks hold this through their own shared pointer, or hold its database, and
// never the repository itself, so work still running in the background does not depend on the
// repository's lifetime.
struct ServerFloorPlanRepository::State {
  std::shared_ptr<ApiClient> api;
  std::shared_ptr<local_db::AppDatabase> db;
  // Table id to the last version the server gave; touched on the UI loop only.
  std::unordered_map<std::string, int64_t> tableVersions;

  [[nodiscard]] local_db::RestaurantTablesDao& tables() const { return db->restaurantTablesDao(); }
  [[nodiscard]] core::DateTime now() const { return db->clock().now(); }
};

namespace {

using Tables = FloorPlanRepository::Tables;
using Rooms = FloorPlanRepository::Rooms;
using Reservations = FloorPlanRepository::Reservations;
using SharedState = std::shared_ptr<ServerFloorPlanRepository::State>;

constexpr int kStatusAttempts = 4;

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.floor");
  return logger;
}

// An empty id means all tables, the same as none. The query, the way of storing and the filter all
// ask this one function, so they cannot disagree; a one-room answer stored as the whole set would
// drop the other rooms.
bool hasRoom(const std::optional<std::string>& roomId) {
  return roomId && !roomId->empty();
}

// A table's room is its room id, else its section.
bool standsIn(const core::RestaurantTable& table, const std::string& roomId) {
  // The section counts only when the room id is absent; a room id that is present but empty does
  // not fall back to it.
  return table.roomId.value_or(table.section) == roomId;
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first suspension.
QCoro::Task<Tables> fetchTables(SharedState state, std::optional<std::string> roomId) {
  QueryParameters query;
  if (hasRoom(roomId)) query.emplace_back("roomId", *roomId);
  const ApiResponse answer = co_await state->api->get("/tables", std::move(query));
  requireOk(answer);
  Tables tables = tablesIn(answer);
  log().fine("Fetched " + std::to_string(tables.size()) + " table(s)");
  co_return tables;
}

QCoro::Task<Rooms> fetchRooms(SharedState state) {
  const ApiResponse answer = co_await state->api->get("/rooms");
  requireOk(answer);
  Rooms rooms = roomsIn(answer);
  log().fine("Fetched " + std::to_string(rooms.size()) + " room(s)");
  co_return rooms;
}

// One room's tables are upserted one by one, so that the other rooms' stay;
// all of them replace the whole cache.
QCoro::Task<> storeTables(SharedState state, bool oneRoom, Tables tables) {
  if (!oneRoom) {
    co_await state->tables().replaceAll(std::move(tables));
    co_return;
  }
  // Nothing is deleted on this path: a row the room's answer no longer lists stays until a whole
  // refresh replaces the set.
  for (const auto& table : tables) co_await state->tables().upsert(table);
}

QCoro::Task<> applyEvent(SharedState state, core::WsPayload payload) {
  const auto event = tableStatusEventIn(payload);
  if (!event) co_return;
  // Taken before the database is awaited, so the stamps below tell when the event was handled and
  // not when the look-up ended.
  const core::DateTime now = state->now();
  // Learnt before the look-up, so that this till's next change of a table it
  // has not cached yet starts from the right version.
  if (event->version) state->tableVersions[event->tableId] = *event->version;
  const auto cached = co_await state->tables().findById(event->tableId);
  // An event carries too little to build a whole row, so a table not in the cache is left for a
  // refresh to bring.
  if (!cached) co_return;
  core::RestaurantTable table = *cached;
  table.status = event->status;
  // The outer optional tells whether the event mentioned the order at all; assigning the inner one
  // sets a new order or clears it.
  if (event->currentOrderId) table.currentOrderId = *event->currentOrderId;
  if (event->status == core::TableStatus::occupied) {
    // A repeated event keeps the first time: occupied at 12:00 and reported occupied again at
    // 12:30 still reads 12:00. Any other status clears it, so the next seating starts anew.
    if (!table.occupiedAt) table.occupiedAt = now;
  } else {
    table.occupiedAt.reset();
  }
  table.updatedAt = now;
  co_await state->tables().upsert(std::move(table));
}

// Keeps the interface's promise that applying an event never fails: whatever `applyEvent` throws
// ends as a warning in the log.
QCoro::Task<> applyEventGuarded(SharedState state, core::WsPayload payload) {
  std::exception_ptr error;
  try {
    co_await applyEvent(std::move(state), std::move(payload));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    const std::string text = describeError(error);
    log().warning("applyTableStatusEvent failed: " + text, text);
  }
}

// Makes one attempt at the given version and leaves the decision to try again to `patchStatus`.
// Errors thrown here, from encoding the id to writing the cache, come back as a failed result and
// not as an exception.
QCoro::Task<Result<core::RestaurantTable>> attemptPatchStatus(SharedState state,
                                                              core::TableStatus status,
                                                              std::string tableId,
                                                              TableStatusChange change,
                                                              int64_t version) {
  std::exception_ptr error;
  try {
    // Encoding refuses an id that no path can hold.
    const std::string path = "/tables/" + apiPathSegment(tableId) + "/status";
    MutateOptions options;
    options.ifMatchVersion = version;
    auto request =
        state->api->mutate("PATCH", path, tableStatusBody(status, change), std::move(options));
    Result<PatchedTable> answered =
        co_await apiCall<PatchedTable>(std::move(request), patchedTableIn);
    // The failure is handed on as it came, since `patchStatus` looks in it for a version conflict.
    if (!answered) co_return Result<core::RestaurantTable>(answered.sharedFailure());
    PatchedTable patched = std::move(answered).value();
    // Recorded before the cache write, so a failing write does not lose it. An answer without a
    // version leaves the earlier one in place.
    if (patched.version) state->tableVersions[tableId] = *patched.version;
    co_await state->tables().upsert(patched.table);
    co_return Result<core::RestaurantTable>(std::move(patched.table));
  } catch (...) {
    error = std::current_exception();
  }
  co_return Result<core::RestaurantTable>(detail::failureOfError(error));
}

QCoro::Task<Result<core::RestaurantTable>> patchStatus(SharedState state, core::TableStatus status,
                                                       std::string tableId,
                                                       TableStatusChange change) {
  const auto known = state->tableVersions.find(tableId);
  // A table whose version was never learnt starts at 0; if the server refuses that, its conflict
  // names the version to use next.
  int64_t version = known != state->tableVersions.end() ? known->second : 0;
  for (int attempt = 1;; ++attempt) {
    Result<core::RestaurantTable> result =
        co_await attemptPatchStatus(state, status, tableId, change, version);
    if (result) co_return result;
    const auto* conflict = result.failureAs<VersionConflictFailure>();
    // Only a conflict naming a different version is worth another attempt. With 5 known and 7 on
    // the server, the first attempt sends 5, learns 7, and the second sends 7. A conflict naming
    // the version just sent would only repeat itself.
    if (conflict == nullptr || !conflict->currentVersion() ||
        *conflict->currentVersion() == version) {
      co_return result;
    }
    version = *conflict->currentVersion();
    // Stored before the attempt limit is checked, so even after the last conflict the next change
    // starts from the newest version seen.
    state->tableVersions[tableId] = version;
    if (attempt == kStatusAttempts) co_return result;
  }
}

QCoro::Task<> refreshReservationCache(SharedState state) {
  // Today is the day the refresh was asked on.
  const core::DateTime now = state->now();
  const ApiResponse answer = co_await state->api->get("/reservations");
  // Must leave before anything is compared: with no ids answered, every deletable row of today
  // would look gone and be deleted.
  if (answer.statusCode() != 200) co_return;
  auto& dao = state->db->reservationsDao();
  std::vector<std::string> answered;
  const size_t count = reservationCountIn(answer);
  for (size_t i = 0; i < count; ++i) {
    // Read and stored one at a time, so an unreadable element throws after the earlier ones are
    // saved and before any row is deleted.
    core::Reservation reservation = reservationAt(answer, i);
    answered.push_back(reservation.id);
    co_await dao.upsert(std::move(reservation));
  }
  // Midnight to midnight: 24 hours from midnight would reach into
  // tomorrow's rows on the day the clocks go forward.
  const auto today = core::localDayBounds(now.toLocal());
  std::vector<std::string> gone = co_await dao.deletableIdsBetween(today.first, today.second);
  // What remains is cached for today but absent from the answer. With a, b and c cached and a, c
  // and d answered, only b is deleted.
  std::erase_if(gone, [&answered](const std::string& id) {
    return std::find(answered.begin(), answered.end(), id) != answered.end();
  });
  if (!gone.empty()) co_await dao.softDeleteAll(std::move(gone), now);
}

QCoro::Task<> refreshReservationsQuietly(SharedState state) {
  try {
    co_await refreshReservationCache(std::move(state));
  } catch (...) {
    // Silent by design: the next refresh tries again, and what was upserted stays.
  }
}

}  // namespace

ServerFloorPlanRepository::ServerFloorPlanRepository(std::shared_ptr<ApiClient> api,
                                                     std::shared_ptr<local_db::AppDatabase> db)
    : m_state(std::make_shared<State>(State{std::move(api), std::move(db), {}})) {}

ServerFloorPlanRepository::~ServerFloorPlanRepository() = default;

Stream<Tables> ServerFloorPlanRepository::watchTables(std::optional<std::string> roomId) {
  // Each room has its own key, such as "tables[r1]", and the whole set has "tables[all]".
  const std::string key = "tables[" + (hasRoom(roomId) ? *roomId : std::string("all")) + "]";
  spawn(refreshFromServer([state = m_state, roomId] { return fetchTables(state, roomId); }, key,
                          [state = m_state, oneRoom = hasRoom(roomId)](const Tables& tables) {
                            return storeTables(state, oneRoom, tables);
                          }));
  Stream<Tables> all = watchStream<Tables>(
      [db = m_state->db](auto listener) { return db->restaurantTablesDao().watchAll(listener); });
  if (!hasRoom(roomId)) return all;
  // The database watch covers every table, so the room is picked out here, by the same rule of
  // room id, else section, for each new list.
  return all.map([room = *roomId](const Tables& tables) {
    std::vector<core::RestaurantTable> inRoom;
    std::copy_if(tables.begin(), tables.end(), std::back_inserter(inRoom),
                 [&room](const core::RestaurantTable& t) { return standsIn(t, room); });
    return Tables(std::move(inRoom));
  });
}

// The whole answer is stored, inactive rooms included; it is the watch that narrows the rows to
// active ones.
Stream<Rooms> ServerFloorPlanRepository::watchRooms() {
  spawn(refreshFromServer(
      [state = m_state] { return fetchRooms(state); }, "rooms",
      [db = m_state->db](const Rooms& rooms) { return db->roomsDao().replaceAll(rooms); }));
  return watchStream<Rooms>(
      [db = m_state->db](auto listener) { return db->roomsDao().watchActive(listener); });
}

// Unlike the refresh begun by `watchRooms`, this one is returned to the caller, who can await it
// and see its failure.
QCoro::Task<Result<Rooms>> ServerFloorPlanRepository::refreshRooms() {
  return refreshWhole(fetchRooms(m_state), [db = m_state->db](const Rooms& rooms) {
    return db->roomsDao().replaceAll(rooms);
  });
}

QCoro::Task<Result<Tables>> ServerFloorPlanRepository::refreshAllTables() {
  // Fetched without a room, as it must be: `replaceAll` puts the answer in place of every cached
  // table.
  return refreshWhole(fetchTables(m_state, std::nullopt), [db = m_state->db](const Tables& tables) {
    return db->restaurantTablesDao().replaceAll(tables);
  });
}

QCoro::Task<> ServerFloorPlanRepository::applyTableStatusEvent(core::WsPayload payload) {
  return applyEventGuarded(m_state, std::move(payload));
}

QCoro::Task<Result<core::RestaurantTable>> ServerFloorPlanRepository::patchTableStatus(
    core::TableStatus status, std::string tableId, TableStatusChange change) {
  return patchStatus(m_state, status, std::move(tableId), std::move(change));
}

Stream<Reservations> ServerFloorPlanRepository::watchTodayReservations() {
  spawn(refreshReservations());
  return watchStream<Reservations>([db = m_state->db](auto listener) {
    // The day is read from the database's clock when this callback runs, the same clock the
    // refresh uses to decide what today is.
    return db->reservationsDao().watchByDate(db->clock().now(), listener);
  });
}

QCoro::Task<> ServerFloorPlanRepository::refreshReservations() {
  return refreshReservationsQuietly(m_state);
}

}  // namespace cashier
