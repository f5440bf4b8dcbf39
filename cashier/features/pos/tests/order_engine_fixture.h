#pragma once

// The current order's engine in a container over the POS-server double: the
// real API client, orders repository, outbox and database file, with the
// branch settings, the floor plan and the signed-in employee set by the test.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/payment/providers/tax_integration_providers.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/constants/app_constants.h"

namespace cashier {

inline PosAnswer orderAnswer(const core::Order& order, std::optional<int64_t> version) {
  Json body{{"order", order.toJson()}};
  if (version) body["version"] = *version;
  return PosAnswer::json(200, body);
}

inline PosAnswer lockAnswer(const std::string& expiresAt = "2025-03-05T09:02:00Z") {
  return PosAnswer::json(200, {{"orderId", "o1"},
                               {"deviceId", "till-1"},
                               {"employeeId", "w1"},
                               {"acquiredAt", "2025-03-05T09:00:00Z"},
                               {"expiresAt", expiresAt},
                               {"lastHeartbeatAt", "2025-03-05T09:00:00Z"}});
}

inline PosAnswer lockedAnswer() {
  return PosAnswer::json(423, {{"detail", "locked"},
                               {"heldBy", "till-2"},
                               {"heldByEmployeeName", "Bobur"},
                               {"expiresAt", "2025-03-05T09:05:00Z"}});
}

inline PosAnswer staleAnswer(std::optional<int64_t> currentVersion) {
  Json body{{"detail", "stale version"}};
  if (currentVersion) body["currentVersion"] = *currentVersion;
  return PosAnswer::json(412, body);
}

inline PosAnswer downAnswer() {
  return PosAnswer::json(503, {{"detail", "down"}});
}

// The refusal left for the screens with its code, or "none".
inline std::string errorOf(const CurrentOrderState& s) {
  if (!s.lastError) return "none";
  std::string text = s.lastError->toString();
  if (const auto* conflict = dynamic_cast<const ConflictFailure*>(s.lastError.get())) {
    if (conflict->code()) text += " #" + *conflict->code();
  }
  return text;
}

class OrderEngineTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    core::AppConstants::setCurrencyCode("UZS");
    container = makeContainer(client);
  }

  // A request still running would outlive the client's timers.
  void TearDown() override {
    engine()._cancelHeartbeat();
    settle();
    OrdersTest::TearDown();
  }

  std::unique_ptr<ProviderContainer> makeContainer(std::shared_ptr<ApiClient> api,
                                                   std::vector<Override> more = {}) {
    std::vector<Override> overrides{
        apiClientProvider.overrideWithValue(std::move(api)),
        databaseProvider.overrideWithValue(db),
        preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
            std::make_shared<CrashSafePrefsStore>([d = dir.path() / "prefs"] { return d; }))),
        timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
        currentUserProvider.overrideWith(
            [this] { return std::make_unique<SignedIn>(staff("w1", userPermissions)); }),
        taxIntegrationEnabledStrictProvider.overrideWithValue(false),
        branchSettingsProvider.overrideWith(
            [this] { return std::make_unique<FixedBranchSettings>(settings); }),
        tablesProvider.overrideWith([this](Ref&) { return tables; }),
        roomsProvider.overrideWith([this](Ref&) { return rooms; }),
        floorPlanRepositoryProvider.overrideWith([this](Ref&) { return floorPlan; }),
    };
    for (auto& extra : more) overrides.push_back(std::move(extra));
    return std::make_unique<ProviderContainer>(std::move(overrides));
  }

  CurrentOrderNotifier& engine() { return container->read(currentOrderProvider.notifier()); }
  const CurrentOrderState& current() { return engine().state(); }

  // `order` at `version` as the current order, this till holding its lock
  // when `locked` (no request made for it). The read of its payments is
  // left out of the request log.
  void open(const core::Order& order, int64_t version, bool locked = false) {
    finish(engine().attachOrder(order, version));
    server.clearRequests();
    if (locked) engine().setState(current().copyWith({.lockHeld = true}));
  }

  // `bills` open on the server and in the local table, once the list has them.
  void openBills(const std::vector<core::Order>& bills) {
    Json items = Json::array();
    for (const auto& b : bills) items.push_back(b.toJson());
    server.route("GET", api("/orders")).answer(PosAnswer::json(200, {{"items", items}}));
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

  std::vector<PosRequest> sent(QByteArrayView method, std::string_view path) {
    return server.requests(method, api(path));
  }

  // Runs the event loop a little, for a check that nothing more happens.
  static void settle() {
    test_support::waitUntil([] { return false; }, std::chrono::milliseconds(50));
  }

  nlohmann::json settings = nlohmann::json::object();
  /// What the signed-in employee "w1" may do.
  std::vector<std::string> userPermissions;
  std::optional<std::vector<core::RestaurantTable>> tables;
  std::optional<std::vector<core::Room>> rooms;
  /// None, as in the till until the floor plan's repository arrives.
  std::shared_ptr<FloorPlanRepository> floorPlan;
  std::unique_ptr<ProviderContainer> container;
};

}  // namespace cashier
