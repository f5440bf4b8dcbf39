/*
 * Reads the tenant's tax-integration flag from the server and offers it under two failure
 * policies. One fetch does the request and the strict check of the answer; the strict provider
 * lets its exception through, while the other logs it and settles on false. Both watch the API
 * client, so a new client leads to a new read.
 */
#include "cashier/features/fiscal/providers/tax_integration_providers.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client_provider.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

constexpr const char* kTaxIntegrationPath = "/settings/tax-integration";

}  // namespace

QCoro::Task<bool> fetchTaxIntegrationEnabled(std::shared_ptr<ApiClient> api) {
  // Thrown inside the coroutine, so a missing client reaches the awaiting caller in the same way
  // as a failed request.
  if (!api) throw NetworkFailure("API klient hali tayyor emas");
  auto request = api->get(kTaxIntegrationPath);
  const Result<bool> flag =
      co_await apiCall<bool>(std::move(request), [](const ApiResponse& answer) {
        const nlohmann::json& body = answer.data();
        // An answer that is not an object yields end() too, so the one test below covers a wrong
        // body as well as a missing key.
        const auto value = body.is_object() ? body.find("taxIntegrationEnabled") : body.end();
        // Texts and numbers such as "true" or 1 are refused, not converted.
        if (value == body.end() || !value->is_boolean()) {
          throw std::runtime_error("taxIntegrationEnabled is not a boolean");
        }
        return value->get<bool>();
      });
  if (!flag) flag.failure().raise();
  co_return flag.value();
}

const FutureProvider<bool> taxIntegrationEnabledStrictProvider(
    "taxIntegrationEnabledStrictProvider", [](Ref& ref) -> QCoro::Task<bool> {
      auto api = ref.watch(apiClientProvider);
      co_return co_await fetchTaxIntegrationEnabled(std::move(api));
    });

const FutureProvider<bool> taxIntegrationEnabledProvider(
    "taxIntegrationEnabledProvider", [](Ref& ref) -> QCoro::Task<bool> {
      auto api = ref.watch(apiClientProvider);
      std::string error;
      try {
        co_return co_await fetchTaxIntegrationEnabled(std::move(api));
      } catch (...) {
        error = describeError(std::current_exception());
      }
      core::Logger::get("cashier.payment")
          .warning("tax flag fetch failed, defaulting to false: " + error, error);
      co_return false;
    });

}  // namespace cashier
