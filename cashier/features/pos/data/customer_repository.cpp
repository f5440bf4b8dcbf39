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

}  // namespace

CustomerRepository::CustomerRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<Result<std::vector<core::Customer>>> CustomerRepository::search(
    std::string query) const {
  QueryParameters parameters;
  const std::string trimmed = QString::fromStdString(query).trimmed().toStdString();
  if (!trimmed.empty()) parameters.emplace_back("q", trimmed);
  parameters.emplace_back("size", kPageSize);
  auto request = m_api->get(kCustomersPath, parameters);
  auto found = co_await apiCall<std::vector<core::Customer>>(std::move(request), customersOf);
  auto&& log = core::Logger::get("cashier.customers");
  if (found.isSuccess()) {
    log.fine("customers list: " + std::to_string(found.value().size()) +
             " (q=" + describe(parameters) + ")");
  } else if (found.failureAs<UnknownFailure>() != nullptr) {
    log.warning("_list unexpected: " + found.failure().message(), found.failure().message());
  }
  co_return found;
}

}  // namespace cashier
