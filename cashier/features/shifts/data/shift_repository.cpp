/*
 * Reads, opens and closes shifts through the server's sessions endpoints. Each method starts a
 * request on the shared API client and passes it to apiCall with one of the readers below, which
 * check the body's form and build the shifts. The readers differ in strictness: a malformed list
 * of active sessions fails the call, while a last-closed answer without an object simply means
 * none. Opening and closing must end with a shift, so shiftOr turns an answer without one into a
 * Failure.
 */
#include "cashier/features/shifts/data/shift_repository.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_path.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/features/shifts/domain/session_picks.h"
#include "cashier/features/shifts/domain/shift_watchdog_rules.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "core/utils/real_text.h"
#include "core/utils/text.h"

namespace cashier {
namespace {

// Three reads share this path: the plain list, the pick of one employee's shift, and the snapshot
// that also takes the response headers.
constexpr const char* kActivePath = "/sessions/active";
// Failure text for an opening whose answer holds no session; the next one serves a closing with an
// empty answer.
constexpr const char* kNoSession = "Server javobida session yo'q";
constexpr const char* kEmptyAnswer = "Server javobi bo'sh";

const core::Logger& shiftLog() {
  static const core::Logger& logger = core::Logger::get("cashier.shift");
  return logger;
}

// A body that is not a list, or an element that is not a session, fails the
// whole read: a shorter list would hide an open shift.
std::vector<core::Shift> sessionsIn(const ApiResponse& answer) {
  std::vector<core::Shift> sessions;
  const nlohmann::json& list = answer.data();
  // A null body means no open sessions; any other body that is not a list is an error.
  if (list.is_null()) return sessions;
  if (!list.is_array()) throw std::runtime_error("the active sessions answer is not a list");
  sessions.reserve(list.size());
  for (const auto& element : list) sessions.push_back(core::Shift::fromJson(element));
  return sessions;
}

// A header that is absent and one holding only whitespace both give none. The result is a copy
// because `trimmed` points into the local `value`.
std::optional<std::string> trimmedHeader(const ApiResponse& answer, std::string_view name) {
  const auto value = answer.headers().value(name);
  if (!value) return std::nullopt;
  const std::string_view trimmed = core::trimText(*value);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

ActiveSessionsSnapshot snapshotIn(const ApiResponse& answer) {
  ActiveSessionsSnapshot snapshot;
  // Read first and strictly: if the sessions do not read, the exception discards the snapshot, so
  // its branch and reset time never reach a caller without the sessions they came with.
  snapshot.sessions = sessionsIn(answer);
  if (const auto branch = answer.headers().value("x-server-branch-id")) {
    snapshot.branchId = acceptedBranchId(*branch);
  }
  if (const auto resetAt = trimmedHeader(answer, "x-data-reset-at")) {
    // The headers are read leniently: a reset time that does not parse stays empty and the
    // sessions are still delivered.
    if (const auto parsed = core::DateTime::tryParse(*resetAt)) {
      snapshot.dataResetAt = parsed->toUtc();
    }
  }
  return snapshot;
}

// The session of an opening's answer, under "session" or as the whole body;
// none when there is no session object.
std::optional<core::Shift> openedIn(const ApiResponse& answer) {
  const nlohmann::json& body = answer.data();
  if (body.is_null()) return std::nullopt;
  if (!body.is_object()) throw std::runtime_error("the opened session answer is not an object");
  const auto nested = body.find("session");
  // {"session": {...}} gives the inner object; {"id": "s1"} without that key, or with "session"
  // set to null, gives the body itself. The end test must come before the dereference.
  const nlohmann::json& session = nested != body.end() && !nested->is_null() ? *nested : body;
  // The body is known to be an object here, so this catches a "session" of another kind, such as a
  // text, and reports no session instead of parsing it.
  if (!session.is_object()) return std::nullopt;
  return core::Shift::fromJson(session);
}

std::optional<core::Shift> closedIn(const ApiResponse& answer) {
  const nlohmann::json& body = answer.data();
  // Only null counts as no shift, which closeShift reports as a failure; any other body goes to
  // the model's parser.
  if (body.is_null()) return std::nullopt;
  return core::Shift::fromJson(body);
}

// Anything but an object says the device has closed no shift yet.
std::optional<core::Shift> lastClosedIn(const ApiResponse& answer) {
  const nlohmann::json& body = answer.data();
  // Unlike in closedIn, none is a normal result here and reaches the caller as a success.
  if (!body.is_object()) return std::nullopt;
  return core::Shift::fromJson(body);
}

// The shift of `answered`, or `missing` when the answer held none.
Result<core::Shift> shiftOr(Result<std::optional<core::Shift>> answered, const char* missing) {
  // Passes on the same failure object, so the caller sees the original cause and not `missing`.
  if (!answered) return Result<core::Shift>(answered.sharedFailure());
  std::optional<core::Shift> shift = std::move(answered).value();
  // The request itself succeeded, hence the 200: a caller cannot take a Failure with this code to
  // mean that the server refused the action.
  if (!shift) return ApiFailure(missing, 200);
  return std::move(*shift);
}

}  // namespace

ShiftRepository::ShiftRepository(std::shared_ptr<ApiClient> api,
                                 std::shared_ptr<TimerFactory> timers)
    : m_api(std::move(api)), m_timers(std::move(timers)) {}

// Stamps openings and closings with the till's time, in UTC so that the text does not depend on
// the machine's time zone.
std::string ShiftRepository::utcNow() const {
  const core::Clock& clock = m_timers ? m_timers->clock() : core::SystemClock::instance();
  return clock.now().toUtc().toIso8601();
}

QCoro::Task<Result<std::vector<core::Shift>>> ShiftRepository::listActiveSessions() {
  auto request = m_api->get(kActivePath);
  co_return co_await apiCall<std::vector<core::Shift>>(std::move(request), sessionsIn);
}

QCoro::Task<Result<std::optional<core::Shift>>> ShiftRepository::getActive(
    std::optional<std::string> userId, std::optional<std::string> waiterId) {
  QueryParameters query;
  // The two ids work in different places: `waiterId` narrows the list on the server, while
  // `userId` is used only by the local pick from the list that comes back.
  if (waiterId) query.emplace_back("waiterId", *waiterId);
  auto request = m_api->get(kActivePath, std::move(query));
  const auto listed = co_await apiCall<std::vector<core::Shift>>(std::move(request), sessionsIn);
  // A failed read stays a failure and is kept apart from an empty optional, which says that the
  // read worked and no shift was picked.
  if (!listed) co_return Result<std::optional<core::Shift>>(listed.sharedFailure());
  co_return Result<std::optional<core::Shift>>(pickOwnActive(listed.value(), userId));
}

QCoro::Task<Result<ActiveSessionsSnapshot>> ShiftRepository::fetchActiveSnapshot() {
  auto request = m_api->get(kActivePath);
  co_return co_await apiCall<ActiveSessionsSnapshot>(std::move(request), snapshotIn);
}

QCoro::Task<Result<core::Shift>> ShiftRepository::openShift(std::string employeeId,
                                                            double openingCash) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["employeeId"] = std::move(employeeId);
  body["openingCash"] = openingCash;
  body["openedAt"] = utcNow();
  // No key of our own: each opening is a request of its own for the server.
  auto request = m_api->mutate("POST", "/sessions/open", RequestBody(body));
  // A 201 is accepted as well as a 200, since opening creates a session.
  auto answered = co_await apiCall<std::optional<core::Shift>>(std::move(request), openedIn,
                                                               Accepts::okOrCreated);
  Result<core::Shift> opened = shiftOr(std::move(answered), kNoSession);
  if (opened) shiftLog().info("Shift opened: " + opened.value().shiftNumber);
  co_return opened;
}

QCoro::Task<Result<core::Shift>> ShiftRepository::closeShift(std::string sessionId,
                                                             double actualCash,
                                                             bool carryUnclosedOrders,
                                                             std::optional<double> leftInDrawer,
                                                             std::optional<std::string> notes) {
  // The id comes from the server: it may name only its own session.
  std::string path;
  // The exception for an id that cannot be a path segment is held until after the handler and
  // returned as a Failure; no close request has been started by then.
  std::exception_ptr refused;
  try {
    path = "/sessions/" + apiPathSegment(sessionId) + "/close";
  } catch (...) {
    refused = std::current_exception();
  }
  if (refused) co_return Result<core::Shift>(detail::failureOfError(refused));
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["actualCash"] = actualCash;
  body["closedAt"] = utcNow();
  // Optional fields are sent only when they say something: empty notes and a false
  // `carryUnclosedOrders` are left out. For `leftInDrawer` presence is tested, not the amount, so
  // 0.0 is sent as a real count while an unset value is omitted.
  if (notes && !notes->empty()) body["notes"] = *notes;
  if (carryUnclosedOrders) body["carryUnclosedOrders"] = true;
  if (leftInDrawer) body["leftInDrawer"] = *leftInDrawer;
  auto request = m_api->mutate("POST", std::move(path), RequestBody(body));
  auto answered = co_await apiCall<std::optional<core::Shift>>(std::move(request), closedIn);
  // Logging waits for this step, so an answer without a shift is returned as a failure and never
  // logged as a closing.
  Result<core::Shift> closed = shiftOr(std::move(answered), kEmptyAnswer);
  if (closed) {
    const core::Shift& shift = closed.value();
    // The server's shift may lack a variance, and it is tested before being read; the log then
    // shows "null", which differs from a variance of 0.
    shiftLog().info("Shift closed: " + shift.shiftNumber + " variance=" +
                    (shift.variance ? core::realText(*shift.variance) : std::string("null")));
  }
  co_return closed;
}

QCoro::Task<Result<std::optional<core::Shift>>> ShiftRepository::getLastClosedForDevice() {
  // Sends no device id from here; the path alone is the request.
  auto request = m_api->get("/sessions/last-closed");
  co_return co_await apiCall<std::optional<core::Shift>>(std::move(request), lastClosedIn);
}

}  // namespace cashier
