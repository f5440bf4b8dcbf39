#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "core/models/shop_receipt_identity.h"

namespace cashier {

class ApiClient;

/// The shop's name, address and phone for receipt headers, from GET "/me"
/// (the organisation's name, the branch id), "/branches" and "/config" (the
/// shop phone), asked in this order, each on its own.
class ShopIdentityRepository {
 public:
  explicit ShopIdentityRepository(std::shared_ptr<ApiClient> api);

  /// None when none of the three answered with anything usable. The branch
  /// is the one of the saved connection, else the one "/me" names.
  QCoro::Task<std::optional<core::ShopReceiptIdentity>> fetch();

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
