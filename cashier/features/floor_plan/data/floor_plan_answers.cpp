/*
 * Turns the server's JSON answers and socket payloads into floor plan records, and a status change
 * into a request body. Answers are read strictly: a wrong shape throws, and the caller must turn
 * that into a failure. Events are read leniently, and one that lacks its basic fields is simply
 * none. Both take their version through the same helper.
 */
#include "cashier/features/floor_plan/data/floor_plan_answers.h"

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_response.h"
#include "core/enums/wire_enum.h"
#include "core/records/lenient_json.h"
#include "core/records/record_error.h"
#include "core/records/record_json.h"

namespace cashier {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

template <typename T>
core::List<T> listIn(const ApiResponse& answer) {
  const json& data = answer.data();
  if (data.is_null()) return {};
  if (!data.is_array()) {
    throw core::RecordReadError(std::string("expected a JSON array, got ") + data.type_name());
  }
  std::vector<T> out;
  out.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    try {
      out.push_back(T::fromJson(data[i]));
    } catch (core::RecordReadError& e) {
      // The index is added to the caught error itself, and the bare `throw` passes on that same
      // object, so the message tells which element was unreadable.
      e.prependIndex(i);
      throw;
    }
  }
  return out;
}

// Any JSON number as a whole one; none for another value.
template <typename J>
std::optional<int64_t> versionAt(const J& object, std::string_view key) {
  const J* value = core::lenient::present(object, key);
  // A version sent as text, such as "7", is no number and gives none.
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return core::record::readWholeNumber(*value);
}

}  // namespace

core::List<core::RestaurantTable> tablesIn(const ApiResponse& answer) {
  return listIn<core::RestaurantTable>(answer);
}

core::List<core::Room> roomsIn(const ApiResponse& answer) {
  return listIn<core::Room>(answer);
}

PatchedTable patchedTableIn(const ApiResponse& answer) {
  const json& data = answer.data();
  // A null body counts as an object without a table.
  if (data.is_null()) return {core::RestaurantTable::fromJson(json()), std::nullopt};
  // Checked before the look-up, because `find` on an array or a text just returns `end()` and a
  // wrong body would pass for a missing table.
  core::lenient::expectObject(data, "a status answer");
  const auto table = data.find("table");
  return {core::RestaurantTable::fromJson(table != data.end() ? *table : json()),
          versionAt(data, "version")};
}

RequestBody tableStatusBody(core::TableStatus status, const TableStatusChange& change) {
  // The ordered type keeps the keys as inserted. An order "o1" with the guests cleared gives
  // status, then currentOrderId "o1", then currentGuests null.
  ordered_json body{{"status", std::string(core::enumWire(status))}};
  if (change.clearCurrentOrderId) {
    body["currentOrderId"] = nullptr;
  } else if (change.currentOrderId) {
    body["currentOrderId"] = *change.currentOrderId;
  }
  if (change.clearCurrentGuests) {
    body["currentGuests"] = nullptr;
  } else if (change.currentGuests) {
    body["currentGuests"] = *change.currentGuests;
  }
  return body;
}

std::optional<TableStatusEvent> tableStatusEventIn(const core::WsPayload& payload) {
  if (!payload || !payload->is_object()) return std::nullopt;
  const std::string* tableId = core::lenient::textAt(*payload, "tableId");
  const std::string* status = core::lenient::textAt(*payload, "status");
  if (tableId == nullptr || status == nullptr) return std::nullopt;
  TableStatusEvent event;
  event.tableId = *tableId;
  event.status = core::enumFromWire<core::TableStatus>(*status).value_or(core::TableStatus::free);
  event.version = versionAt(*payload, "version");
  // Presence is tested apart from the value: a null sets the outer optional with none inside,
  // while a missing key leaves the outer one empty and the cached order untouched.
  if (payload->contains("currentOrderId")) {
    event.currentOrderId.emplace(core::lenient::valueAt<std::string>(*payload, "currentOrderId"));
  }
  return event;
}

}  // namespace cashier
