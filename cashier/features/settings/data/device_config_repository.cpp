#include "cashier/features/settings/data/device_config_repository.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

std::optional<bool> flagOf(std::string_view key, int status, const nlohmann::json& body) {
  if (status != 200 || !body.is_object()) return std::nullopt;
  const auto it = body.find(key);
  if (it == body.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace

std::optional<bool> parseTableShowElapsed(int status, const nlohmann::json& body) {
  return flagOf("tableShowElapsed", status, body);
}

std::optional<bool> parseForceCloseOrders(int status, const nlohmann::json& body) {
  return flagOf("forceCloseOrders", status, body);
}

std::optional<bool> parsePreReceiptEnabled(int status, const nlohmann::json& body) {
  return flagOf("preReceiptEnabled", status, body);
}

std::optional<bool> parseOnlyPin(int status, const nlohmann::json& body) {
  return flagOf("onlyPin", status, body);
}

DeviceConfigRepository::DeviceConfigRepository(std::shared_ptr<ApiClient> api)
    : m_api(std::move(api)) {}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetch(
    std::string_view key, std::optional<bool> (*parse)(int, const nlohmann::json&)) {
  std::exception_ptr error;
  try {
    const ApiResponse answer = co_await m_api->get("/config");
    co_return parse(answer.statusCode(), answer.data());
  } catch (...) {
    error = std::current_exception();
  }
  core::Logger::get("cashier.deviceConfig")
      .fine(std::string(key) + " fetch failed (unknown, keep last): " + describeError(error));
  co_return std::nullopt;
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchTableShowElapsed() {
  return fetch("tableShowElapsed", &parseTableShowElapsed);
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchForceCloseOrders() {
  return fetch("forceCloseOrders", &parseForceCloseOrders);
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchPreReceiptEnabled() {
  return fetch("preReceiptEnabled", &parsePreReceiptEnabled);
}

QCoro::Task<std::optional<bool>> DeviceConfigRepository::fetchOnlyPin() {
  return fetch("onlyPin", &parseOnlyPin);
}

}  // namespace cashier
