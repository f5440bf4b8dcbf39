#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>

namespace cashier {

class ApiClient;

/// The device's switches on the server (GET "/config", answered for the
/// device of the request's X-Device-Id). Each fetch is its own request and
/// gives the flag, or none when the answer does not tell it: no fetch fails.
class DeviceConfigRepository {
 public:
  explicit DeviceConfigRepository(std::shared_ptr<ApiClient> api);

  QCoro::Task<std::optional<bool>> fetchTableShowElapsed();
  QCoro::Task<std::optional<bool>> fetchForceCloseOrders();
  QCoro::Task<std::optional<bool>> fetchPreReceiptEnabled();
  QCoro::Task<std::optional<bool>> fetchOnlyPin();

 private:
  QCoro::Task<std::optional<bool>> fetch(std::string_view key);

  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
