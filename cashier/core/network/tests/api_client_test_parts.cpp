/*
 * Starts the server double, builds the client against it, and runs a GET to a finished result
 * whose body must be a JSON object.
 */
#include "cashier/core/network/tests/api_client_test_parts.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"

using namespace std::chrono_literals;

namespace cashier {

nlohmann::json bodyOf(const ApiResponse& r) {
  if (!r.data().is_object()) throw std::runtime_error("expected an object");
  return r.data();
}

void ApiClientTest::SetUp() {
  ASSERT_TRUE(server.start());
  // The address is read once the server has started, and the client is built from it afterwards.
  config.baseUrl = server.baseUrl().toString().toStdString();
  client = std::make_unique<ApiClient>(config, timers);
}

QString ApiClientTest::api(const char* path) {
  return QStringLiteral("/api/v1/pos") + QLatin1String(path);
}

Result<nlohmann::json> ApiClientTest::fetch(const std::string& path) {
  return finish(apiCall<nlohmann::json>(client->get(path), bodyOf));
}

}  // namespace cashier
