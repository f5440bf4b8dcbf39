/*
 * Checks two providers that read the same tax flag from the server but treat trouble differently.
 * The lenient one falls back to false and logs a warning, while the strict one ends in an error.
 * Each read goes through `settled`, which waits for the provider and turns its final state into a
 * word, so one table can hold both expectations.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

// Reads a flag provider through the fake server's client, or through no client once a test has
// cleared it.
class TaxIntegrationTest : public PosServerTest {
 protected:
  // "true", "false" or "error" once the provider's read has settled.
  std::string settled(const FutureProvider<bool>& flag) {
    // A new container for each read, so no value is kept from an earlier row or from the other
    // provider.
    ProviderContainer container({apiClientProvider.overrideWithValue(client)});
    // The subscription stays in scope until the value has been read, so the provider has a
    // listener during the whole wait.
    auto sub = container.listen(flag, [](const AsyncValue<bool>&) {});
    EXPECT_TRUE(test_support::waitUntil([&] { return !container.read(flag).isLoading(); },
                                        std::chrono::seconds(10)));
    const AsyncValue<bool> value = container.read(flag);
    // The error is checked first, because the line below dereferences the value.
    if (value.hasError()) return "error";
    return *value.value() ? "true" : "false";
  }
};

TEST_F(TaxIntegrationTest, BothFlagsReadTheTenantAnswer) {
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* lenient;
    const char* strict;
    bool warns;
  };
  // "off" and the failures both give a lenient false; the warning and the strict result tell them
  // apart. The text "yes" isn't taken as true: the field must be a real boolean.
  const std::vector<Case> cases = {
      {"on", PosAnswer::json(200, {{"taxIntegrationEnabled", true}}), "true", "true", false},
      {"off", PosAnswer::json(200, {{"taxIntegrationEnabled", false}}), "false", "false", false},
      {"not a boolean", PosAnswer::json(200, {{"taxIntegrationEnabled", "yes"}}), "false", "error",
       true},
      {"missing", PosAnswer::json(200, Json::object()), "false", "error", true},
      {"refused", PosAnswer::json(403, {{"message", "no"}}), "false", "error", true},
      {"server down", PosAnswer::json(503, Json::object()), "false", "error", true},
      {"no answer", PosAnswer::failing(PosAnswer::Fault::reset), "false", "error", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.clearRequests();
    server.route("GET", api("/settings/tax-integration")).answer(c.answer);
    {
      // The capture covers the lenient read alone and ends before the strict one. An exact count
      // also catches a warning logged twice.
      const core::ScopedLogCapture log;
      EXPECT_EQ(settled(taxIntegrationEnabledProvider), c.lenient);
      EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.payment",
                          "tax flag fetch failed, defaulting to false: "),
                c.warns ? 1U : 0U);
    }
    EXPECT_EQ(settled(taxIntegrationEnabledStrictProvider), c.strict);
    EXPECT_FALSE(server.requests().empty());
  }
}

TEST_F(TaxIntegrationTest, WithoutAConnectionTheStrictFlagFailsAndTheOtherIsOff) {
  // With no client at all, the two flags behave as they do when the server fails: an error for the
  // strict one, false for the other.
  client = nullptr;
  EXPECT_EQ(settled(taxIntegrationEnabledStrictProvider), "error");
  EXPECT_EQ(settled(taxIntegrationEnabledProvider), "false");
}

}  // namespace
}  // namespace cashier
