/*
 * Asks the server for the device's "/config" object and picks one boolean switch out of it. The
 * public methods differ only in the key they hand to the shared fetch, which sends the request,
 * lets flagOf judge the answer and logs a failure.
 */
#include "cashier/features/settings/data/device_config_repository.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

// A flag is known only from a 200 answer with a boolean under its key; `body`
// is the decoded answer (null when there was none or it was not JSON).
std::optional<bool> flagOf(std::string_view key, int status, const nlohmann::json& body) {
  // With the key "onlyPin", {"onlyPin": false} gives false, while {"onlyPin": 0} or {} gives none:
  // callers must keep "off" and "unknown" apart.
  if (status != 200 || !body.is_object()) return std::nullopt;
  const auto it = body.find(key);
  if (it == body.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace

DeviceConfigRepository::DeviceConfigRepository(std::shared_ptr<ApiClient> api)
    : m_api(std::move(api)) {}

// The key is read again after the request suspends, so its text must outlive the task; the string
// literals passed below do.
QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetch(std::string_view key) {
  std::exception_ptr error;
  try {
    const ApiResponse answer = co_await m_api->get("/config");
    co_return flagOf(key, answer.statusCode(), answer.data());
  } catch (...) {
    error = std::current_exception();
  }
  // Reached only through the handler, because the try block returns by itself, so `error` is set
  // here.
  core::Logger::get("cashier.deviceConfig")
      .fine(std::string(key) + " fetch failed (unknown, keep last): " + describeError(error));
  co_return std::nullopt;
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchTableShowElapsed() {
  return fetch("tableShowElapsed");
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchForceCloseOrders() {
  return fetch("forceCloseOrders");
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchPreReceiptEnabled() {
  return fetch("preReceiptEnabled");
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchOnlyPin() {
  return fetch("onlyPin");
}

}  // namespace cashier
