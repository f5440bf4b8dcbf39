/*
 * Builds a provider container around the test server's client with the tax flag forced to a value
 * or to a failure, and reads the fiscal status from it once things have settled. The client is
 * taken when the container is built, so a test must change it before that call.
 */
#include "cashier/features/fiscal/tests/fiscal_providers_fixture.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"

namespace cashier {

std::unique_ptr<ProviderContainer> FiscalProvidersTest::containerWith(std::optional<bool> flag) {
  std::vector<Override> overrides{apiClientProvider.overrideWithValue(client)};
  if (flag) {
    overrides.push_back(taxIntegrationEnabledProvider.overrideWithValue(*flag));
  } else {
    // This lambda is no coroutine, so it throws as soon as it is called, before any task exists.
    overrides.push_back(taxIntegrationEnabledProvider.overrideWith(
        [](Ref&) -> QCoro::Task<bool> { throw std::runtime_error("flag unread"); }));
  }
  return std::make_unique<ProviderContainer>(std::move(overrides));
}

std::string FiscalProvidersTest::settledStatus(ProviderContainer& container) {
  // The subscription is held until the function returns, because the status provider is disposed
  // of automatically when nobody listens.
  auto sub =
      container.listen(fiscalStatusProvider, [](const AsyncValue<std::optional<FiscalStatus>>&) {});
  // The flag settles first; the repository and the status follow it.
  EXPECT_TRUE(test_support::waitUntil(
      [&] {
        return !container.read(taxIntegrationEnabledProvider).isLoading() &&
               !container.read(fiscalStatusProvider).isLoading();
      },
      std::chrono::seconds(10)));
  const auto value = container.read(fiscalStatusProvider);
  // A provider error and an empty status both read "none"; a status that merely lacks a serial
  // reads "serial none".
  if (!value.hasValue() || !*value.value()) return "none";
  return "serial " + (*value.value())->localVkSerial.value_or("none");
}

}  // namespace cashier
