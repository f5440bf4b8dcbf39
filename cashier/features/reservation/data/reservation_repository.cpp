/*
 * Sends the reservation requests and gives each answer back as a result. The public calls hand a
 * request and a reader to apiCall, log an answer that could not be read, and leave a fine line on
 * success. The two list calls share one query, and the two changes of an existing reservation
 * share one helper that builds the path and catches what is thrown before sending.
 */
#include "cashier/features/reservation/data/reservation_repository.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_path.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/features/reservation/data/reservation_answers.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

using Reservations = ReservationRepository::Reservations;

// A list is read with a single request of this size; no further page is asked for.
constexpr const char* kPageSize = "500";

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.reservations");
  return logger;
}

std::string twoDigits(int n) {
  // 5 becomes "05" and 12 stays "12".
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// year-MM-dd of the date's own zone, the year as it is.
std::string isoDate(const core::DateTime& date) {
  const core::CivilTime day = date.civil();
  return std::to_string(day.year) + "-" + twoDigits(day.month) + "-" + twoDigits(day.day);
}

Reservations sortedByDateAndTime(std::vector<core::Reservation> reservations) {
  // Stable, so reservations with the same date and time text keep the order the server gave them.
  std::stable_sort(reservations.begin(), reservations.end(),
                   [](const core::Reservation& a, const core::Reservation& b) {
                     if (!a.date.isAtSameMomentAs(b.date)) return a.date.isBefore(b.date);
                     // Times are compared as text, which matches the clock as long as hours have
                     // two digits: "09:30" comes before "18:00", but "9:30" would come after it.
                     return a.time < b.time;
                   });
  return reservations;
}

// Logs an answer that could not be read ("create unexpected: " and the
// error); the result passes unchanged.
template <typename T>
Result<T> warnedIfUnexpected(Result<T> result, const char* warning) {
  // Only an UnknownFailure is logged; a success or another failure passes without a line.
  if (const auto* unexpected = result.template failureAs<UnknownFailure>()) {
    const std::string& error = unexpected->message();
    log().warning(warning + error, error);
  }
  return result;
}

// Reads a changed reservation; an id that no path can hold fails before
// anything is sent.
QCoro::Task<Result<core::Reservation>> changed(std::shared_ptr<ApiClient> api, std::string id,
                                               std::string_view what, RequestBody body) {
  // Keeps the error beyond the handler, so the failed result is made after the handler has ended.
  std::exception_ptr error;
  try {
    // Built inside the try, so an id refused by apiPathSegment becomes a failed result and does
    // not leave the coroutine as an exception. An id "r7" with "tables" gives
    // "/reservations/r7/tables".
    const std::string path = "/reservations/" + apiPathSegment(id) + "/" + std::string(what);
    auto request = api->mutate("PATCH", path, std::move(body));
    co_return co_await apiCall<core::Reservation>(std::move(request), reservationIn);
  } catch (...) {
    error = std::current_exception();
  }
  co_return Result<core::Reservation>(detail::failureOfError(error));
}

std::string listText(const std::vector<std::string>& items) {
  std::string text = "[";
  // The separator is added once the text is longer than its opening bracket: "a" and "b" give "[a,
  // b]", no items give "[]".
  for (const auto& item : items) text += (text.size() > 1 ? ", " : "") + item;
  return text + "]";
}

}  // namespace

ReservationRepository::ReservationRepository(std::shared_ptr<ApiClient> api,
                                             std::shared_ptr<TimerFactory> timers)
    : m_api(std::move(api)), m_timers(std::move(timers)) {}

QCoro::Task<Result<Reservations>> ReservationRepository::all() const {
  return byDate(std::nullopt);
}

QCoro::Task<Result<Reservations>> ReservationRepository::byDate(
    std::optional<core::DateTime> date) const {
  QueryParameters query;
  if (date) {
    query = {{"date", isoDate(*date)}, {"size", kPageSize}};
  } else {
    // Today comes from the injected clock, not the system's, so the window follows whatever clock
    // the timers use.
    const core::CivilTime today = m_timers->clock().now().toLocal().civil();
    const core::DateTime midnight = core::DateTime::local(today.year, today.month, today.day);
    // With today 10 March and no clock change in between, the window runs from 9 March 00:00 to 9
    // April 00:00, local time.
    query = {{"from", midnight.subtract(std::chrono::hours(24)).toIso8601()},
             {"to", midnight.add(std::chrono::hours(30 * 24)).toIso8601()},
             {"size", kPageSize}};
  }
  auto request = m_api->get("/reservations", std::move(query));
  // Reading and sorting happen in the reader given to apiCall, so one unreadable record fails the
  // whole list there.
  auto call = apiCall<Reservations>(std::move(request), [](const ApiResponse& answer) {
    return sortedByDateAndTime(reservationsIn(answer));
  });
  Result<Reservations> listed = warnedIfUnexpected(co_await std::move(call), "byDate unexpected: ");
  if (listed) {
    log().fine("reservations[" + (date ? isoDate(*date) : std::string("ALL")) +
               "]: " + std::to_string(listed.value().size()));
  }
  co_return listed;
}

QCoro::Task<Result<core::Reservation>> ReservationRepository::create(
    std::string customerName, std::string customerPhone, core::DateTime date, std::string time,
    int64_t guestCount, std::vector<std::string> tableIds, std::optional<std::string> note,
    double depositAmount) const {
  // Only the day of `date` is sent; the hour goes separately as the text in `time`.
  RequestBody body = newReservationBody(customerName, customerPhone, isoDate(date), time,
                                        guestCount, tableIds, note, depositAmount);
  auto request = m_api->mutate("POST", "/reservations", std::move(body));
  // Creation names its accepted statuses, while the other calls rely on apiCall's default.
  auto call = apiCall<core::Reservation>(std::move(request), reservationIn, Accepts::okOrCreated);
  Result<core::Reservation> created =
      warnedIfUnexpected(co_await std::move(call), "create unexpected: ");
  if (created) log().fine("reservation.create OK id=" + created.value().id);
  co_return created;
}

QCoro::Task<Result<core::Reservation>> ReservationRepository::updateStatus(
    std::string id, std::string status) const {
  // The helper gets its own copy of the id, as the log line below still needs this one after the
  // wait.
  auto call = changed(m_api, id, "status", reservationStatusBody(status));
  Result<core::Reservation> updated =
      warnedIfUnexpected(co_await std::move(call), "updateStatus unexpected: ");
  if (updated) log().fine("reservation.updateStatus OK id=" + id + " → " + status);
  co_return updated;
}

QCoro::Task<Result<core::Reservation>> ReservationRepository::updateTables(
    std::string id, std::vector<std::string> tableIds) const {
  auto call = changed(m_api, id, "tables", reservationTablesBody(tableIds));
  Result<core::Reservation> updated =
      warnedIfUnexpected(co_await std::move(call), "updateTables unexpected: ");
  // The whole new set of tables is logged, as the request sends the full list and not a
  // difference.
  if (updated) log().fine("reservation.updateTables OK id=" + id + " → " + listText(tableIds));
  co_return updated;
}

}  // namespace cashier
