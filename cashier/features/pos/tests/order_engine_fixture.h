#pragma once

// The current order's engine in a container over the POS-server double: the
// real API client, orders repository, outbox and database file, with the
// branch settings, the floor plan and the signed-in employee set by the test.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/pos/tests/order_engine_json.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

namespace cashier {

class FloorPlanRepository;

// The refusal left for the screens with its code, or "none".
std::string errorOf(const CurrentOrderState& s);

class OrderEngineTest : public OrdersTest {
 protected:
  OrderEngineTest();
  ~OrderEngineTest() override;

  void SetUp() override;
  // A request still running would outlive the client's timers.
  void TearDown() override;

  std::unique_ptr<ProviderContainer> makeContainer(std::shared_ptr<ApiClient> api,
                                                   std::vector<Override> more = {});

  CurrentOrderNotifier& engine();
  const CurrentOrderState& current();

  // `order` at `version` as the current order, this till holding its lock
  // when `locked` (no request made for it). The read of its payments is
  // left out of the request log.
  void open(const core::Order& order, int64_t version, bool locked = false);

  // `bills` open on the server and in the local table, once the list has them.
  void openBills(const std::vector<core::Order>& bills);

  std::vector<PosRequest> sent(QByteArrayView method, std::string_view path);

  // Runs the loop until what was set going has come to rest, for a check
  // that nothing more happens.
  static void settle();

  // On the heap, so that a suite which never edits the settings need not
  // compile the JSON library.
  std::shared_ptr<nlohmann::json> ownSettings;
  nlohmann::json& settings;
  /// What the signed-in employee "w1" may do.
  std::vector<std::string> userPermissions;
  std::optional<std::vector<core::RestaurantTable>> tables;
  std::optional<std::vector<core::Room>> rooms;
  /// None, as in the till until the floor plan's repository arrives.
  std::shared_ptr<FloorPlanRepository> floorPlan;
  std::unique_ptr<ProviderContainer> container;
};

}  // namespace cashier
