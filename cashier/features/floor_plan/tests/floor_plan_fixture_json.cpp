#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

// Apart from the fixture's bodies: the JSON library with the database and
// the double took a file over the memory a compile may take.

#include <nlohmann/json.hpp>

#include "test_support/json_instances.h"

namespace cashier::floor_test {

namespace {

template <typename R>
Json arrayOf(const std::vector<R>& records) {
  Json items = Json::array();
  for (const auto& r : records) items.push_back(r.toJson());
  return items;
}

}  // namespace

PosAnswer tablesAnswer(const std::vector<core::RestaurantTable>& tables) {
  return PosAnswer::json(200, arrayOf(tables));
}

PosAnswer roomsAnswer(const std::vector<core::Room>& rooms) {
  return PosAnswer::json(200, arrayOf(rooms));
}

PosAnswer reservationsAnswer(const std::vector<core::Reservation>& reservations,
                             bool underContent) {
  if (underContent) return PosAnswer::json(200, {{"content", arrayOf(reservations)}});
  return PosAnswer::json(200, arrayOf(reservations));
}

PosAnswer reservationAnswer(int status, const core::Reservation& reservation) {
  return PosAnswer::json(status, reservation.toJson());
}

std::string reservationText(const core::Reservation& reservation) {
  return reservation.toJson().dump();
}

PosAnswer patchedAnswer(const core::RestaurantTable& table, std::optional<int64_t> version) {
  Json body{{"table", table.toJson()}};
  if (version) body["version"] = *version;
  return PosAnswer::json(200, body);
}

}  // namespace cashier::floor_test
