/*
 * Fetches the branch settings and hands them on as raw JSON, with only the outer shape checked.
 * The request and the conversion both run under apiCall, which gives the result its final form.
 */
#include "cashier/features/settings/data/settings_repository.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "core/utils/logger.h"

namespace cashier {

SettingsRepository::SettingsRepository(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<Result<nlohmann::json>> SettingsRepository::fetchServerSettings() {
  co_return co_await apiCall<nlohmann::json>(
      m_api->get("/settings"), [](const ApiResponse& answer) -> nlohmann::json {
        // An empty body is settled before the decoded data is looked at, so it counts as no
        // settings rather than as a wrong answer.
        nlohmann::json settings = answer.body().empty() ? nlohmann::json::object() : answer.data();
        if (!settings.is_object()) {
          // Thrown inside the converter, so that apiCall can turn it into a failure result.
          throw std::runtime_error("the settings answer is not a JSON object");
        }
        const auto& log = core::Logger::get("cashier.settings");
        // The key list is built only when it will be logged, and holds names without values, such
        // as "currency, vatRate".
        if (log.isLoggable(core::LogLevel::fine)) {
          std::string keys;
          for (const auto& item : settings.items()) {
            if (!keys.empty()) keys += ", ";
            keys += item.key();
          }
          log.fine("settings keys: " + keys);
        }
        return settings;
      });
}

}  // namespace cashier
