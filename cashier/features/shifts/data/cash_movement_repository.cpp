/*
 * Records cash movements on the server and reads back a session's movements and the movement
 * types. Each call starts a request on the shared API client and hands it to apiCall with a reader
 * that turns the answer into models. Input that cannot make a valid request, such as a bad amount
 * or a session id unfit for a path, becomes a Failure before anything is sent. Both list calls
 * share one strict reader, so a caller gets the whole list or a Failure.
 */
#include "cashier/features/shifts/data/cash_movement_repository.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_path.h"
#include "cashier/core/time/timer_factory.h"
#include "core/enums/wire_enum.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "core/utils/real_text.h"
#include "core/utils/text.h"

namespace cashier {
namespace {

// Tells the cashier that the amount must be positive; NaN and infinity get the same text.
constexpr const char* kNotPositive = "Summa musbat bo'lishi kerak";

const core::Logger& movementLog() {
  static const core::Logger& logger = core::Logger::get("cashier.cash_movement");
  return logger;
}

// A list read whole: a body that is not a list, or an element that does not
// read, fails the call rather than showing fewer movements than there are.
template <typename T, typename Read>
std::vector<T> listIn(const ApiResponse& answer, Read read) {
  std::vector<T> items;
  const nlohmann::json& list = answer.data();
  // A null body counts as an empty list, not as a failure.
  if (list.is_null()) return items;
  if (!list.is_array()) throw std::runtime_error("the answer is not a list");
  items.reserve(list.size());
  // If the third of five elements does not read, the exception drops the two already in `items`,
  // and the caller sees a failure instead of a list of two.
  for (const auto& element : list) items.push_back(read(element));
  return items;
}

}  // namespace

CashMovementRepository::CashMovementRepository(std::shared_ptr<ApiClient> api,
                                               std::shared_ptr<TimerFactory> timers)
    : m_api(std::move(api)), m_timers(std::move(timers)) {}

// The injected clock lets the times in bodies and models follow the same source as the timers;
// without one the system clock serves.
core::DateTime CashMovementRepository::now() const {
  const core::Clock& clock = m_timers ? m_timers->clock() : core::SystemClock::instance();
  return clock.now();
}

QCoro::Task<Result<core::CashMovement>> CashMovementRepository::record(
    std::string sessionId, std::string movementId, std::string movementTypeId,
    core::CashMovementOperation operation, double amount, std::string performedBy,
    std::string note) {
  // An amount typed as hundreds of digits reads as infinity, which no JSON
  // body can carry.
  if (!std::isfinite(amount) || amount <= 0) {
    co_return Result<core::CashMovement>(ApiFailure(kNotPositive, 400));
  }
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  // Copied, not moved like the fields below, because the same id is used again as the idempotency
  // key.
  body["id"] = movementId;
  body["cashierSessionId"] = std::move(sessionId);
  body["movementTypeId"] = std::move(movementTypeId);
  body["operation"] = std::string(core::enumWire(operation));
  body["amount"] = amount;
  body["performedBy"] = std::move(performedBy);
  // `trimmed` is a view into `note`, so it is copied into the body while `note` is unchanged. A
  // note of spaces only is left out altogether.
  const std::string_view trimmed = core::trimText(note);
  if (!trimmed.empty()) body["note"] = std::string(trimmed);
  body["occurredAt"] = now().toUtc().toIso8601();
  MutateOptions options;
  options.idempotencyKey = movementId;
  auto request = m_api->mutate("POST", "/cash-movements", RequestBody(body), std::move(options));
  // Taken before the wait and captured by value, since the reader runs only once the answer is
  // there; a slow answer does not shift this time.
  const core::DateTime readAt = now();
  auto recorded = co_await apiCall<core::CashMovement>(
      std::move(request),
      [readAt](const ApiResponse& answer) {
        const nlohmann::json& data = answer.data();
        // A null body is read as an empty object, which leaves it to the model's own reading to
        // cope with missing fields.
        return core::CashMovement::fromJson(data.is_null() ? nlohmann::json::object() : data,
                                            readAt);
      },
      Accepts::okOrCreated);
  // Only a recorded movement is logged here; a failure goes back to the caller as it is.
  if (recorded) {
    const core::CashMovement& movement = recorded.value();
    movementLog().info("kassa harakati yozildi: " + movement.id + " " +
                       std::string(core::enumWire(movement.operation)) + " " +
                       core::realText(movement.amount));
  }
  co_return recorded;
}

QCoro::Task<Result<std::vector<core::CashMovement>>> CashMovementRepository::listBySession(
    std::string sessionId) {
  // The id may name only its own session's list.
  std::string path;
  // An id that apiPathSegment refuses raises an exception. It is kept here and turned into a
  // Failure below, so the caller still gets a Result and no request is started.
  std::exception_ptr refused;
  try {
    path = "/cash-movements/session/" + apiPathSegment(sessionId);
  } catch (...) {
    refused = std::current_exception();
  }
  if (refused) {
    co_return Result<std::vector<core::CashMovement>>(detail::failureOfError(refused));
  }
  auto request = m_api->get(std::move(path));
  // One time for the whole list, so its movements do not differ by when each was parsed.
  const core::DateTime readAt = now();
  co_return co_await apiCall<std::vector<core::CashMovement>>(
      std::move(request), [readAt](const ApiResponse& answer) {
        return listIn<core::CashMovement>(answer, [readAt](const nlohmann::json& element) {
          return core::CashMovement::fromJson(element, readAt);
        });
      });
}

QCoro::Task<Result<std::vector<core::CashMovementType>>> CashMovementRepository::listTypes() {
  auto request = m_api->get("/cash-movement-types");
  co_return co_await apiCall<std::vector<core::CashMovementType>>(
      std::move(request), [](const ApiResponse& answer) {
        return listIn<core::CashMovementType>(answer, [](const nlohmann::json& element) {
          return core::CashMovementType::fromJson(element);
        });
      });
}

}  // namespace cashier
