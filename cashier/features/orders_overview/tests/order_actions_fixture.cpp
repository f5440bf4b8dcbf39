/*
 * Sets up a provider container over the POS-server double, with canned JSON replies and views of
 * the outbox and of the requests received. SetUp() fixes the clock, makes a default container and
 * reads `service` from it. A test that needs another mode, fiscal flag or an unlinked till calls
 * makeContainer() itself and has to read the service from that container again, because `service`
 * belongs to the first one.
 */
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/enums/wire_enum.h"
#include "test_support/wait_until.h"

namespace cashier {

PosAnswer versionedAnswer(const core::Order& order, std::optional<int64_t> version) {
  std::string body = R"({"order":)" + orderText(order);
  // Without a version the key is left out altogether, not sent as null.
  if (version) body += R"(,"version":)" + std::to_string(*version);
  return PosAnswer::jsonText(200, body + "}");
}

// Amounts go in unquoted, so "5000.5" arrives as a JSON number written just so. Two amounts give
// the ids p1 and p2; none gives an empty array.
PosAnswer paymentsAnswer(const std::vector<std::string>& amounts) {
  std::string list;
  int n = 0;
  for (const auto& amount : amounts) {
    list += std::string(list.empty() ? "" : ",") + R"({"id":"p)" + std::to_string(++n) +
            R"(","deviceId":"till-1","orderId":"o1","amount":)" + amount +
            R"(,"method":"cash","createdAt":"2025-03-05T09:00:00Z"})";
  }
  return PosAnswer::jsonText(200, "[" + list + "]");
}

OrderActionsTest::OrderActionsTest() = default;
OrderActionsTest::~OrderActionsTest() = default;

void OrderActionsTest::SetUp() {
  PosServerTest::SetUp();
  // The same moment as the createdAt of the payments above, turned into local time.
  clock.set(core::DateTime::utc(2025, 3, 5, 9, 0, 0).toLocal());
  container = makeContainer(core::ServiceMode::restaurant);
  service = container->read(orderActionServiceProvider);
  ASSERT_NE(service, nullptr);
}

void OrderActionsTest::TearDown() {
  // The service goes before the container it was read from, and posted events run while the server
  // double still exists.
  service.reset();
  container.reset();
  test_support::runPostedEvents();
  PosServerTest::TearDown();
}

std::unique_ptr<ProviderContainer> OrderActionsTest::makeContainer(core::ServiceMode mode,
                                                                   FiscalFlag fiscal, bool linked) {
  std::vector<Override> overrides = baseOverrides(linked ? client : nullptr);
  // Kept as text and captured by value, so the factory can parse fresh settings whenever it is
  // called.
  const std::string settings = R"({"serviceMode":")" + std::string(core::enumWire(mode)) + R"("})";
  overrides.push_back(
      branchSettingsProvider.overrideWith([settings]() -> std::unique_ptr<BranchSettingsNotifier> {
        return std::make_unique<FixedBranchSettings>(
            BranchSettings(nlohmann::json::parse(settings)));
      }));
  if (fiscal == FiscalFlag::unreadable) {
    overrides.push_back(
        taxIntegrationEnabledStrictProvider.overrideWith([](Ref&) -> QCoro::Task<bool> {
          // The unreachable co_return makes this lambda a coroutine, so the failure is stored in
          // the task and surfaces when it is awaited, not when the provider calls the lambda.
          throw NetworkFailure("HTTP 503");
          co_return false;
        }));
  } else {
    overrides.push_back(
        taxIntegrationEnabledStrictProvider.overrideWithValue(fiscal == FiscalFlag::on));
  }
  return std::make_unique<ProviderContainer>(std::move(overrides));
}

std::vector<OutboxEntry> OrderActionsTest::queue() {
  // An outbox without a value yet looks the same as an empty one.
  return container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{});
}

std::vector<PosRequest> OrderActionsTest::sent(QByteArrayView method, std::string_view path) const {
  return server.requests(method, api(path));
}

}  // namespace cashier
