#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "core/models/user.h"

namespace cashier {

class ApiClient;

/// The server's PIN check. The till never decides a PIN itself and counts no
/// attempts: a lock-out is the server's 429.
class AuthRepository {
 public:
  explicit AuthRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

  /// POST "/employees/verify-pin" with {"pin"} and, when given, "employeeId";
  /// the verified employee comes back without PIN fields. An empty PIN is
  /// refused without a request.
  QCoro::Task<Result<core::User>> verifyPin(std::string pin,
                                            std::optional<std::string> employeeId = std::nullopt);

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
