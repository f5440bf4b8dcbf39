/*
 * Turns debt operations into API calls and their JSON answers into models, handing failures back
 * as results. The two reads share one list parser, which rejects a malformed body as a whole,
 * while a repayment is checked locally and then posted under its own id as idempotency key. The
 * days of a query are written by one formatter, used for the request parameters and for the text
 * of the list key. Times come from the timer factory's clock when there is one, else from the
 * system clock.
 */
#include "cashier/features/debt/data/debt_repository.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <QHashFunctions>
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

constexpr const char* kNotPositive = "Summa musbat bo'lishi kerak";

const core::Logger& debtLog() {
  static const core::Logger& logger = core::Logger::get("cashier.debts");
  return logger;
}

// A body that is not a list of objects fails the whole read: a shorter list
// would understate what is owed.
template <typename Read>
auto listIn(const ApiResponse& answer, const char* what, Read read) {
  // The element type is whatever `read` returns, so one function serves debtors and transactions.
  // A null body counts as an empty list; another non-array, or an element that is not an object,
  // throws inside the `apiCall` parser.
  std::vector<decltype(read(answer.data()))> out;
  const nlohmann::json& list = answer.data();
  if (list.is_null()) return out;
  if (!list.is_array())
    throw std::runtime_error(std::string("the ") + what + " answer is not a list");
  out.reserve(list.size());
  for (const auto& element : list) {
    if (!element.is_object()) {
      throw std::runtime_error(std::string("an element of the ") + what +
                               " answer is not an object");
    }
    out.push_back(read(element));
  }
  return out;
}

}  // namespace

std::string DebtListQuery::toText() const {
  return std::string(core::enumWire(status)) + " " + (from ? debtDayText(*from) : "") + ".." +
         (to ? debtDayText(*to) : "");
}

// Hashes the same three fields that equality compares, so equal queries hash alike. A missing day
// takes the lowest qint64, which no valid date has as its Julian day; an open end thus differs
// from a real one.
std::size_t DebtListQueryHash::operator()(const DebtListQuery& query) const {
  const auto day = [](const std::optional<QDate>& d) -> qint64 {
    return d ? d->toJulianDay() : std::numeric_limits<qint64>::min();
  };
  return qHashMulti(0, static_cast<int>(query.status), day(query.from), day(query.to));
}

// Pads by hand so the width never varies: 5 March 987 gives "0987-03-05".
std::string debtDayText(QDate day) {
  return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day()).toStdString();
}

DebtRepository::DebtRepository(std::shared_ptr<ApiClient> api, std::shared_ptr<TimerFactory> timers)
    : m_api(std::move(api)), m_timers(std::move(timers)) {}

core::DateTime DebtRepository::now() const {
  const core::Clock& clock = m_timers ? m_timers->clock() : core::SystemClock::instance();
  return clock.now();
}

QCoro::Task<Result<std::vector<core::DebtorSummary>>> DebtRepository::listDebtors(
    core::DebtorStatus status, std::optional<QDate> from, std::optional<QDate> to) {
  QueryParameters query;
  query.emplace_back("status", std::string(core::enumWire(status)));
  if (from) query.emplace_back("from", debtDayText(*from));
  if (to) query.emplace_back("to", debtDayText(*to));
  auto request = m_api->get("/debts/debtors", std::move(query));
  co_return co_await apiCall<std::vector<core::DebtorSummary>>(
      std::move(request), [](const ApiResponse& answer) {
        return listIn(answer, "debtors",
                      [](const nlohmann::json& j) { return core::DebtorSummary::fromJson(j); });
      });
}

QCoro::Task<Result<std::vector<core::DebtTransaction>>> DebtRepository::history(
    std::string debtorId) {
  // The id came from an answer or a row: it may name only that debtor.
  std::string path;
  // An id that cannot be made into a path segment throws here. The exception is kept and returned
  // as a failure, so the caller gets a result as from other errors and no request is made.
  std::exception_ptr refused;
  try {
    path = "/debts/debtors/" + apiPathSegment(debtorId) + "/history";
  } catch (...) {
    refused = std::current_exception();
  }
  if (refused)
    co_return Result<std::vector<core::DebtTransaction>>(detail::failureOfError(refused));
  auto request = m_api->get(std::move(path));
  // Read once before the wait, so every entry of one answer is parsed against the same time.
  const core::DateTime at = now();
  co_return co_await apiCall<std::vector<core::DebtTransaction>>(
      std::move(request), [at](const ApiResponse& answer) {
        return listIn(answer, "history", [at](const nlohmann::json& j) {
          return core::DebtTransaction::fromJson(j, at);
        });
      });
}

// Refuses a bad amount first, NaN included, then builds the body, posts it and parses the recorded
// transaction from the answer. Optional fields are left out of the body when they have no value,
// not sent as null.
QCoro::Task<Result<core::DebtTransaction>> DebtRepository::recordRepayment(
    std::string debtorId, core::DebtorType debtorType, std::optional<std::string> employeeId,
    std::string id, core::PaymentType method, double amount, std::string note) {
  // A typed amount of hundreds of digits reads as infinity: no repayment either.
  if (!std::isfinite(amount) || amount <= 0) co_return ApiFailure(kNotPositive, 400);
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  // Copied, not moved, because the same id is needed again below as the idempotency key. A caller
  // that repeats a repayment has to pass the same id for both to match.
  body["id"] = id;
  body["debtorId"] = std::move(debtorId);
  body["debtorType"] = debtorType == core::DebtorType::employee ? "EMPLOYEE" : "CUSTOMER";
  body["amount"] = amount;
  body["method"] = std::string(core::enumName(method));
  if (employeeId) body["employeeId"] = std::move(*employeeId);
  // The trimmed text is a view into `note`, so it is copied into the body. A note of blanks only
  // is left out.
  const std::string_view trimmed = core::trimText(note);
  if (!trimmed.empty()) body["note"] = std::string(trimmed);
  // Sent in UTC, so the text does not depend on the till's time zone.
  body["occurredAt"] = now().toUtc().toIso8601();
  MutateOptions options;
  options.idempotencyKey = id;
  auto request = m_api->mutate("POST", "/debts/repayments", RequestBody(body), std::move(options));
  const core::DateTime at = now();
  auto recorded = co_await apiCall<core::DebtTransaction>(
      std::move(request),
      [at](const ApiResponse& answer) {
        return core::DebtTransaction::fromJson(answer.data(), at);
      },
      Accepts::okOrCreated);
  // Only a recorded repayment is logged here; a failure goes to the caller as it is. A transaction
  // without a method is logged as "null".
  if (recorded) {
    const core::DebtTransaction& made = recorded.value();
    debtLog().info("qarz qaytarildi: " + made.id + " " + core::realText(made.amount) + " " +
                   made.method.value_or("null"));
  }
  co_return recorded;
}

}  // namespace cashier
