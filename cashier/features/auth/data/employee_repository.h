#pragma once

#include <memory>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "core/models/user.h"

namespace cashier {

class ApiClient;

/// The server's employee list, in the server's order and without PINs.
class EmployeeRepository {
 public:
  explicit EmployeeRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

  /// GET "/employees"; one element that does not read as an employee fails
  /// the whole list.
  QCoro::Task<Result<std::vector<core::User>>> listAll();

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
