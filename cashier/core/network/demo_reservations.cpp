/*
 * Keeps reservations in memory and answers with them as JSON. A new record is built from the body,
 * with defaults for what is absent, and appended; a later change finds it by its id, and listing
 * filters the records without altering them. m_count only grows, so one object does not give the
 * same id twice.
 */
#include "cashier/core/network/demo_reservations.h"

#include <utility>

#include "cashier/core/network/demo_body_reads.h"

namespace cashier {

namespace {

using demo_body::valueOf;
using demo_body::wholeNumberOf;
using nlohmann::ordered_json;

constexpr const char* kDemo = "demo";

}  // namespace

ordered_json DemoReservations::listed(const std::map<std::string, std::string>& query) const {
  const auto given = [&](const char* key) -> const std::string* {
    const auto found = query.find(key);
    return found == query.end() ? nullptr : &found->second;
  };
  const auto instant = [&](const char* key) {
    const std::string* text = given(key);
    return text ? core::DateTime::tryParse(*text) : std::nullopt;
  };
  // The day is compared as text, so it has to be written just as dayText writes it.
  const std::string* day = given("date");
  // A bound that is absent or gives no instant leaves its side open.
  const std::optional<core::DateTime> from = instant("from");
  const std::optional<core::DateTime> to = instant("to");
  ordered_json list = ordered_json::array();
  for (const auto& reservation : m_kept) {
    if (day && core::dayText(reservation.date) != *day) continue;
    // Both tests are strict, so a reservation exactly at a bound stays in the list.
    if (from && reservation.date.isBefore(*from)) continue;
    if (to && reservation.date.isAfter(*to)) continue;
    list.push_back(reservation.toJson());
  }
  return list;
}

// A day the body does not name is today.
ordered_json DemoReservations::made(const std::optional<nlohmann::json>& body, core::DateTime now) {
  core::Reservation made;
  made.customerName = valueOf<std::string>(body, "customerName").value_or("");
  made.customerPhone = valueOf<std::string>(body, "customerPhone").value_or("");
  // The calendar day is taken in local time, as it can differ from the UTC one: 23:30 UTC is
  // already the next day two hours ahead.
  const core::CivilTime today = now.toLocal().civil();
  made.date = valueOf<core::DateTime>(body, "date")
                  .value_or(core::DateTime::local(today.year, today.month, today.day));
  made.time = valueOf<std::string>(body, "time").value_or("00:00");
  made.guestCount = wholeNumberOf(body, "guestCount").value_or(1);
  made.tableIds =
      valueOf<core::List<std::string>>(body, "tableIds").value_or(core::List<std::string>());
  made.note = valueOf<std::string>(body, "note");
  made.depositAmount = valueOf<double>(body, "depositAmount").value_or(0.0);
  made.status = valueOf<std::string>(body, "status").value_or("pending");
  // Numbered only once the body was read: a refused one takes no number.
  made.id = "demo-res-" + std::to_string(++m_count);
  made.deviceId = kDemo;
  made.createdAt = now;
  made.updatedAt = now;
  m_kept.push_back(made);
  return made.toJson();
}

// A reservation this server never made answers with the change alone, kept
// nowhere.
ordered_json DemoReservations::changed(std::string_view id, std::string_view aspect,
                                       const std::optional<nlohmann::json>& body,
                                       core::DateTime now) {
  core::Reservation* kept = nullptr;
  for (auto& reservation : m_kept) {
    if (reservation.id == id) kept = &reservation;
  }
  // Stands in when the id is not found, so the steps below serve both cases; it ends with the
  // call.
  core::Reservation unknown;
  unknown.id = std::string(id);
  unknown.deviceId = kDemo;
  unknown.createdAt = now;
  core::Reservation& changed = kept ? *kept : unknown;
  // Worked on as a copy: if reading the body throws, the kept record stays as it was.
  core::Reservation next = changed;
  if (aspect == "status") {
    next.status = valueOf<std::string>(body, "status").value_or(next.status);
  } else if (aspect == "tables") {
    next.tableIds = valueOf<core::List<std::string>>(body, "tableIds").value_or(next.tableIds);
  }
  // The time moves even when the body names no new value or the aspect is neither of the two.
  next.updatedAt = now;
  changed = std::move(next);
  return changed.toJson();
}

}  // namespace cashier
