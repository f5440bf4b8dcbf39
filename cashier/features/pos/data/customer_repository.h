#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "core/models/customer.h"

namespace cashier {

class ApiClient;

/// The server's customer directory. No call throws: each answers a Failure
/// or its value.
class CustomerRepository {
 public:
  explicit CustomerRepository(std::shared_ptr<ApiClient> api);

  /// The customers matching a phone or name (all, for an empty text), at
  /// most 50, in the server's order.
  QCoro::Task<Result<std::vector<core::Customer>>> search(std::string query) const;

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
