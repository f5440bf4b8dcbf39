#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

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
  QCoro::Task<std::optional<bool>> fetch(std::string_view key,
                                         std::optional<bool> (*parse)(int, const nlohmann::json&));

  std::shared_ptr<ApiClient> m_api;
};

// A flag is known only from a 200 answer with a boolean under its key; `body`
// is the decoded answer (null when there was none or it was not JSON).
[[nodiscard]] std::optional<bool> parseTableShowElapsed(int status, const nlohmann::json& body);
[[nodiscard]] std::optional<bool> parseForceCloseOrders(int status, const nlohmann::json& body);
[[nodiscard]] std::optional<bool> parsePreReceiptEnabled(int status, const nlohmann::json& body);
[[nodiscard]] std::optional<bool> parseOnlyPin(int status, const nlohmann::json& body);

}  // namespace cashier
