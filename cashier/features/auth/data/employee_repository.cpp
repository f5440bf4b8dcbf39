/*
 * Fetches the employees and decodes them in readList(), which throws on a body that is neither an
 * array nor empty. listAll() hands that function to apiCall(), awaits the outcome, logs an
 * unexpected failure and returns the result unchanged.
 */
#include "cashier/features/auth/data/employee_repository.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/features/auth/data/staff_record.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.employees");
  return logger;
}

// No body, or the JSON null.
bool isNullText(std::string_view body) {
  // Trimmed first, so a body of blanks counts as no body.
  const std::string_view text = core::trimText(body);
  return text.empty() || text == "null";
}

std::vector<core::User> readList(const ApiResponse& answer) {
  const nlohmann::json& body = answer.data();
  std::vector<core::User> employees;
  // A cut or garbled body decodes to nothing too, and must not read as a
  // list without the signed-in employee, who would lose every right.
  if (body.is_null() && !isNullText(answer.body())) {
    throw std::runtime_error("the list of employees is not JSON");
  }
  // A truly empty answer is a valid list of nobody, unlike the garbled one refused above.
  if (body.is_null()) return employees;
  // An object such as {"items": []} is refused rather than taken for an empty list.
  if (!body.is_array()) throw std::runtime_error("expected a list of employees");
  employees.reserve(body.size());
  // The PIN fields are gone before a record enters the list.
  for (const auto& element : body) employees.push_back(staffMemberFromJson(element));
  log().info("Loaded " + std::to_string(employees.size()) + " employee(s)");
  return employees;
}

}  // namespace

QCoro::Task<Result<std::vector<core::User>>> EmployeeRepository::listAll() {
  auto request = m_api->get("/employees");
  auto call = apiCall<std::vector<core::User>>(std::move(request), readList);
  Result<std::vector<core::User>> result = co_await std::move(call);
  if (const auto* unexpected = result.failureAs<UnknownFailure>()) {
    log().warning("listAll unexpected: " + unexpected->message(), unexpected->message());
  }
  co_return result;
}

}  // namespace cashier
