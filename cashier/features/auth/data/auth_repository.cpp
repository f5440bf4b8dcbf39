/*
 * Sends a typed PIN to the server and turns the answer into an employee or a failure. The answer
 * is decoded in a lambda given to apiCall(), which reports a missing user object through a flag
 * instead of its return value. That flag is looked at before the result.
 */
#include "cashier/features/auth/data/auth_repository.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/features/auth/data/staff_record.h"
#include "core/enums/wire_enum.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.auth");
  return logger;
}

}  // namespace

QCoro::Task<Result<core::User>> AuthRepository::verifyPin(std::string pin,
                                                          std::optional<std::string> employeeId) {
  if (pin.empty()) co_return AuthFailure("PIN bo'sh bo'lishi mumkin emas");
  nlohmann::ordered_json body{{"pin", std::move(pin)}};
  if (employeeId) body["employeeId"] = std::move(*employeeId);
  MutateOptions options;
  options.carriesSecret = true;
  auto request = m_api->mutate("POST", "/employees/verify-pin", body, std::move(options));
  bool missingUser = false;
  // The flag is captured by reference; it lives in the coroutine's frame, which outlasts the call
  // awaited below.
  auto call = apiCall<core::User>(std::move(request), [&missingUser](const ApiResponse& answer) {
    const nlohmann::json& data = answer.data();
    const auto user = data.is_object() ? data.find("user") : data.end();
    if (!data.is_object() || user == data.end() || !user->is_object()) {
      missingUser = true;
      return core::User{};
    }
    return staffMemberFromJson(*user);
  });
  Result<core::User> result = co_await std::move(call);
  // Must come before the result is used: the lambda gave back a blank User, which would otherwise
  // pass for a verified employee.
  if (missingUser) co_return AuthFailure("Server javobida user obyekti yo'q");
  if (result) {
    const core::User& user = result.value();
    log().info("verifyPin OK: " + user.id + " (" + std::string(core::enumName(user.role)) + ")");
  } else if (const auto* unexpected = result.failureAs<UnknownFailure>()) {
    // Just the unexpected kind is logged as a warning; other failures go to the caller unlogged.
    log().warning("verifyPin unexpected: " + unexpected->message(), unexpected->message());
  }
  co_return result;
}

}  // namespace cashier
