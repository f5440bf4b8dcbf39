/*
 * Checks through a provider container that the API client follows the connection settings: there
 * is none without a link, and setting a link gives a new client even when the value is the same.
 * The container runs on a fake secure store and fake timers, and the tests change the link through
 * its notifier and then read the client again.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

TEST(ApiClientProvider, GivesNoneWithoutALinkAndANewClientForEveryNewValue) {
  test_support::FakeClock clock;
  ProviderContainer container({
      secureStorageProvider.overrideWithValue(
          std::make_shared<SecureStorage>(std::make_shared<FakeSecureStore>())),
      timerFactoryProvider.overrideWithValue(std::make_shared<FakeTimerFactory>(clock)),
  });
  EXPECT_EQ(container.read(apiClientProvider), nullptr);

  auto& link = container.read(connectionConfigProvider.notifier());
  // Nothing is sent in this test, so no server has to listen at this address.
  const ConnectionConfig config{"http://127.0.0.1:9", "srv", "b-1", "till", std::nullopt, false};
  QCoro::waitFor(link.setConfig(config));
  const auto first = container.read(apiClientProvider);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->config(), config);
  // Set on the first client only: finding no employee on the second shows that this state is not
  // carried over.
  first->setEmployeeId("emp-1");

  // The value is equal to the one before, so a notifier that skipped equal values would fail here.
  QCoro::waitFor(link.setConfig(config));
  const auto second = container.read(apiClientProvider);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->employeeId(), std::nullopt);

  QCoro::waitFor(link.clear());
  EXPECT_EQ(container.read(apiClientProvider), nullptr);
}

// Creates an order and returns the id from the answer. If the wait runs out or the task ends
// without a value, the result is an empty string, which fails the caller's comparison.
std::string createdOrderId(ApiClient& client) {
  const auto answer = test_support::startTask(client.mutate("POST", "/orders"));
  if (!test_support::waitUntil([&] { return answer->done; }) || !answer->value) return {};
  return answer->value->data()["order"]["id"].get<std::string>();
}

TEST(ApiClientProvider, AnswersADemoLinkInMemoryWithFreshCountersForEveryClient) {
  test_support::FakeClock clock;
  ProviderContainer container({
      secureStorageProvider.overrideWithValue(
          std::make_shared<SecureStorage>(std::make_shared<FakeSecureStore>())),
      timerFactoryProvider.overrideWithValue(std::make_shared<FakeTimerFactory>(clock)),
  });
  auto& link = container.read(connectionConfigProvider.notifier());
  QCoro::waitFor(link.setConfig(ConnectionConfig::demoConnection("till")));
  const auto first = container.read(apiClientProvider);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(createdOrderId(*first), "demo-order-1");
  EXPECT_EQ(createdOrderId(*first), "demo-order-2");

  QCoro::waitFor(link.setConfig(ConnectionConfig::demoConnection("till")));
  const auto second = container.read(apiClientProvider);
  ASSERT_NE(second, first);
  // The first client had counted to 2; starting again at 1 shows that the counter belongs to the
  // client, not to the process.
  EXPECT_EQ(createdOrderId(*second), "demo-order-1");
}

}  // namespace
}  // namespace cashier
