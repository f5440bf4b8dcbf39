/*
 * Turns list and single answers into reservation records, and the values of a change into JSON
 * bodies. The list functions share one lookup of the elements, so the count and the index speak of
 * the same array. Unreadable records are reported by throwing.
 */
#include "cashier/features/reservation/data/reservation_answers.h"

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_response.h"
#include "core/records/record_error.h"

namespace cashier {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

const json& elementsOf(const ApiResponse& answer) {
  // Static because a reference is returned: the empty list has to outlive the call.
  static const json none = json::array();
  const json& data = answer.data();
  if (data.is_array()) return data;
  if (data.is_object()) {
    const auto content = data.find("content");
    if (content != data.end() && content->is_array()) return *content;
  }
  return none;
}

}  // namespace

size_t reservationCountIn(const ApiResponse& answer) {
  return elementsOf(answer).size();
}

core::Reservation reservationAt(const ApiResponse& answer, size_t index) {
  try {
    // An index past the end also throws, but as the JSON library's own error, which passes the
    // handler below.
    return core::Reservation::fromJson(elementsOf(answer).at(index));
  } catch (core::RecordReadError& e) {
    // Caught by reference, so the rethrown error carries the index of the element that failed.
    e.prependIndex(index);
    throw;
  }
}

std::vector<core::Reservation> reservationsIn(const ApiResponse& answer) {
  std::vector<core::Reservation> out;
  const size_t count = reservationCountIn(answer);
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(reservationAt(answer, i));
  return out;
}

core::Reservation reservationIn(const ApiResponse& answer) {
  return core::Reservation::fromJson(answer.data());
}

RequestBody newReservationBody(const std::string& customerName, const std::string& customerPhone,
                               const std::string& date, const std::string& time, int64_t guestCount,
                               const std::vector<std::string>& tableIds,
                               const std::optional<std::string>& note, double depositAmount) {
  ordered_json body{{"customerName", customerName},
                    {"customerPhone", customerPhone},
                    {"date", date},
                    {"time", time},
                    {"guestCount", guestCount}};
  // The optional keys follow the five fixed ones in the order they are added here, since
  // ordered_json keeps insertion order.
  if (!tableIds.empty()) body["tableIds"] = tableIds;
  if (note && !note->empty()) body["note"] = *note;
  if (depositAmount > 0) body["depositAmount"] = depositAmount;
  body["status"] = "pending";
  return body;
}

RequestBody reservationStatusBody(const std::string& status) {
  return ordered_json{{"status", status}};
}

RequestBody reservationTablesBody(const std::vector<std::string>& tableIds) {
  // Unlike a new reservation, a change sends an empty list too, as [].
  return ordered_json{{"tableIds", tableIds}};
}

}  // namespace cashier
