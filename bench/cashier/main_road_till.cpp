#include "bench/cashier/main_road_till.h"

#include <optional>
#include <utility>

#include "bench/cashier/main_road_orders_double.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "core/models/user.h"
#include "test_support/pos_server_double.h"

namespace bench {

std::vector<cashier::Override> mainRoadOverrides(
    const core::User& cashier, std::shared_ptr<cashier::PrintService> printer,
    std::shared_ptr<cashier::FloorPlanRepository> floorPlan) {
  return {
      cashier::employeesProvider.overrideWithValue(std::vector<core::User>{cashier}),
      cashier::taxIntegrationEnabledStrictProvider.overrideWithValue(false),
      cashier::printServiceProvider.overrideWithValue(std::move(printer)),
      cashier::floorPlanRepositoryProvider.overrideWithValue(std::move(floorPlan)),
  };
}

void connectMainRoadTill(cashier::ProviderContainer& container,
                         const test_support::PosServerDouble& server) {
  const cashier::ConnectionConfig config{
      server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
  container.read(cashier::connectionConfigProvider.notifier()).setState(config);
  container.read(cashier::currentShiftProvider.notifier()).setState(OrdersDouble::shift());
}

}  // namespace bench
