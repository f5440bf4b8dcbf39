/*
 * Searches and creates customers over the HTTP API, turning answers into records and errors into
 * failures. Both calls trim their input, start a request on the shared client and hand it to
 * apiCall together with a function that reads the answer. A reader reports a malformed answer by
 * throwing, which reaches the caller as a failure and not as an exception. Unknown failures are
 * logged on the way, others are returned without a log line.
 */
#include "cashier/features/pos/data/customer_repository.h"

#include <stdexcept>
#include <utility>

#include <QString>
#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

constexpr const char* kCustomersPath = "/customers";
constexpr const char* kPageSize = "50";

// Text for the log line only, such as "{q: ali, size: 50}". A size above 1 means that a pair
// already follows the opening brace, so a comma is due.
std::string describe(const QueryParameters& query) {
  std::string text = "{";
  for (const auto& [key, value] : query) {
    if (text.size() > 1) text += ", ";
    text += key + ": " + value;
  }
  return text + "}";
}

// One unreadable customer fails the whole list: a shorter one would hide it.
std::vector<core::Customer> customersOf(const ApiResponse& answer) {
  std::vector<core::Customer> customers;
  if (answer.body().empty()) return customers;
  const nlohmann::json& body = answer.data();
  // The presence test must come before the indexing: operator[] on a const JSON object has no
  // defined result for a missing key. A missing or null "items" counts as no customers, while any
  // other value that is not an array throws.
  if (!body.is_object() || !body.contains("items") || body["items"].is_null()) return customers;
  const nlohmann::json& items = body["items"];
  if (!items.is_array()) throw std::runtime_error("the customers answer holds no list");
  customers.reserve(items.size());
  for (const auto& element : items) {
    if (!element.is_object()) throw std::runtime_error("a customer is not an object");
    customers.push_back(core::Customer::fromJson(element));
  }
  return customers;
}

// Strips white space at both ends only: "  Ali  Vali " becomes "Ali  Vali", and a text of blanks
// becomes empty.
std::string trimmedText(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}

core::Logger& log() {
  return core::Logger::get("cashier.customers");
}

}  // namespace

CustomerRepository::CustomerRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<Result<std::vector<core::Customer>>> CustomerRepository::search(
    std::string query) const {
  QueryParameters parameters;
  const std::string trimmed = trimmedText(query);
  // A blank text sends no "q" at all, which asks for the unfiltered list.
  if (!trimmed.empty()) parameters.emplace_back("q", trimmed);
  parameters.emplace_back("size", kPageSize);
  auto listing = _list(std::move(parameters));
  co_return co_await std::move(listing);
}

QCoro::Task<Result<std::vector<core::Customer>>> CustomerRepository::_list(
    QueryParameters parameters) const {
  // The parameters are not moved into the request, since the log line below still reads them.
  auto request = m_api->get(kCustomersPath, parameters);
  auto found = co_await apiCall<std::vector<core::Customer>>(std::move(request), customersOf);
  if (found.isSuccess()) {
    log().fine("customers list: " + std::to_string(found.value().size()) +
               " (q=" + describe(parameters) + ")");
  } else if (found.failureAs<UnknownFailure>() != nullptr) {
    log().warning("_list unexpected: " + found.failure().message(), found.failure().message());
  }
  co_return found;
}

QCoro::Task<Result<core::Customer>> CustomerRepository::create(
    std::string name, std::optional<std::string> phone, std::optional<std::string> address,
    std::optional<std::string> idempotencyKey) const {
  const std::string trimmedName = trimmedText(name);
  // A blank name is refused here with status 400, before any request is made.
  if (trimmedName.empty()) {
    co_return Result<core::Customer>(ApiFailure("Mijoz ismi bo'sh bo'la olmaydi", 400));
  }
  nlohmann::ordered_json body{{"name", trimmedName}};
  // Pairs each key with a pointer, so the optionals are not copied. With phone " 901 " and address
  // "  ", the body gets "phone": "901" and no "address".
  for (const auto& [key, value] : {std::pair{"phone", &phone}, std::pair{"address", &address}}) {
    if (!value->has_value()) continue;
    const std::string trimmed = trimmedText(**value);
    if (!trimmed.empty()) body[key] = trimmed;
  }
  auto request = m_api->mutate("POST", kCustomersPath, body,
                               MutateOptions{.idempotencyKey = std::move(idempotencyKey)});
  // An accepted answer without a body is told apart from an unreadable one.
  auto made = co_await apiCall<std::optional<core::Customer>>(
      std::move(request),
      [](const ApiResponse& answer) -> std::optional<core::Customer> {
        if (answer.body().empty()) return std::nullopt;
        return core::Customer::fromJson(answer.data());
      },
      Accepts::okOrCreated);
  if (made.isFailure()) {
    if (made.failureAs<UnknownFailure>() != nullptr) {
      log().warning("create unexpected: " + made.failure().message(), made.failure().message());
    }
    // The failure is passed on as it is, so the caller can still tell its kind although the
    // Result's value type changes.
    co_return Result<core::Customer>(made.sharedFailure());
  }
  std::optional<core::Customer> customer = std::move(made).value();
  // The server has accepted the creation here, but there is no record to return, so the caller
  // gets a failure.
  if (!customer) co_return Result<core::Customer>(UnknownFailure("Bo'sh javob", nullptr));
  co_return Result<core::Customer>(std::move(*customer));
}

}  // namespace cashier
