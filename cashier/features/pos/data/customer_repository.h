#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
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

  /// A new customer of the directory; name and phone are trimmed, and blank
  /// phone or address are left out. A caller that repeats a creation whose
  /// answer was lost passes the key of the first try, so the server makes the
  /// customer once; without one the client makes a fresh key.
  QCoro::Task<Result<core::Customer>> create(
      std::string name, std::optional<std::string> phone = std::nullopt,
      std::optional<std::string> address = std::nullopt,
      std::optional<std::string> idempotencyKey = std::nullopt) const;

 private:
  QCoro::Task<Result<std::vector<core::Customer>>> _list(
      std::vector<std::pair<std::string, std::string>> parameters) const;

  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
