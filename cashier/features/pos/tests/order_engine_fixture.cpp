#include "cashier/features/pos/tests/order_engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/payment/providers/tax_integration_providers.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/constants/app_constants.h"
#include "core/models/order.h"
#include "local_db/dao/orders_dao.h"

namespace cashier {

PosAnswer orderAnswer(const core::Order& order, std::optional<int64_t> version) {
  Json body{{"order", order.toJson()}};
  if (version) body["version"] = *version;
  return PosAnswer::json(200, body);
}

PosAnswer lockAnswer(const std::string& expiresAt) {
  return PosAnswer::json(200, {{"orderId", "o1"},
                               {"deviceId", "till-1"},
                               {"employeeId", "w1"},
                               {"acquiredAt", "2025-03-05T09:00:00Z"},
                               {"expiresAt", expiresAt},
                               {"lastHeartbeatAt", "2025-03-05T09:00:00Z"}});
}

PosAnswer lockedAnswer() {
  return PosAnswer::json(423, {{"detail", "locked"},
                               {"heldBy", "till-2"},
                               {"heldByEmployeeName", "Bobur"},
                               {"expiresAt", "2025-03-05T09:05:00Z"}});
}

PosAnswer staleAnswer(std::optional<int64_t> currentVersion) {
  Json body{{"detail", "stale version"}};
  if (currentVersion) body["currentVersion"] = *currentVersion;
  return PosAnswer::json(412, body);
}

PosAnswer downAnswer() {
  return PosAnswer::json(503, {{"detail", "down"}});
}

std::string errorOf(const CurrentOrderState& s) {
  if (!s.lastError) return "none";
  std::string text = s.lastError->toString();
  if (const auto* conflict = dynamic_cast<const ConflictFailure*>(s.lastError.get())) {
    if (conflict->code()) text += " #" + *conflict->code();
  }
  return text;
}

OrderEngineTest::OrderEngineTest()
    : ownSettings(std::make_unique<nlohmann::json>(nlohmann::json::object())),
      settings(*ownSettings) {}
OrderEngineTest::~OrderEngineTest() = default;

void OrderEngineTest::SetUp() {
  OrdersTest::SetUp();
  core::AppConstants::setCurrencyCode("UZS");
  container = makeContainer(client);
}

void OrderEngineTest::TearDown() {
  engine()._cancelHeartbeat();
  settle();
  OrdersTest::TearDown();
}

std::unique_ptr<ProviderContainer> OrderEngineTest::makeContainer(std::shared_ptr<ApiClient> api,
                                                                  std::vector<Override> more) {
  std::vector<Override> overrides = baseOverrides(std::move(api));
  overrides.insert(overrides.end(),
                   {
                       currentUserProvider.overrideWith([this] {
                         return std::make_unique<SignedIn>(staff("w1", userPermissions));
                       }),
                       taxIntegrationEnabledStrictProvider.overrideWithValue(false),
                       branchSettingsProvider.overrideWith([this] {
                         return std::make_unique<FixedBranchSettings>(BranchSettings(settings));
                       }),
                       tablesProvider.overrideWith([this](Ref&) { return tables; }),
                       roomsProvider.overrideWith([this](Ref&) { return rooms; }),
                       floorPlanRepositoryProvider.overrideWith([this](Ref&) { return floorPlan; }),
                   });
  for (auto& extra : more) overrides.push_back(std::move(extra));
  return std::make_unique<ProviderContainer>(std::move(overrides));
}

CurrentOrderNotifier& OrderEngineTest::engine() {
  return container->read(currentOrderProvider.notifier());
}

const CurrentOrderState& OrderEngineTest::current() {
  return engine().state();
}

void OrderEngineTest::open(const core::Order& order, int64_t version, bool locked) {
  finish(engine().attachOrder(order, version));
  server.clearRequests();
  if (locked) engine().setState(current().copyWith({.lockHeld = true}));
}

void OrderEngineTest::openBills(const std::vector<core::Order>& bills) {
  server.route("GET", api("/orders")).answer(ordersListAnswer(bills));
  orders().upsertAll(bills).get();
  // Each bill at its table: an earlier list may hold the same ids.
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto active = container->read(activeOrdersProvider);
    if (!active.hasValue() || active.value()->size() != bills.size()) return false;
    return std::ranges::all_of(bills, [&](const core::Order& bill) {
      return std::ranges::any_of(*active.value(), [&](const core::Order& o) {
        return o.id == bill.id && o.tableId == bill.tableId;
      });
    });
  }));
}

std::vector<PosRequest> OrderEngineTest::sent(QByteArrayView method, std::string_view path) {
  return server.requests(method, api(path));
}

void OrderEngineTest::settle() {
  test_support::waitUntil([] { return false; }, std::chrono::milliseconds(50));
}

}  // namespace cashier
