/*
 * Works out what the signed-in employee may do at this branch and which screen is home. shellRules
 * computes this from its arguments, and shellRulesNow feeds it the providers' present values.
 * Later fields build on earlier ones, so the order of the assignments matters.
 */
#include "cashier/app/shell_rules.h"

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"

namespace cashier {

ShellRules shellRules(const QWidget* shell, const std::optional<core::User>& user,
                      const BranchSettings& settings,
                      const std::optional<std::vector<core::RestaurantTable>>& tables) {
  ShellRules d;
  const core::ServiceMode mode = settings.serviceMode();
  d.isWaiter = user && user->role == core::UserRole::waiter;
  d.isFastfood = mode == core::ServiceMode::fastfood;
  d.isRestaurant = mode == core::ServiceMode::restaurant;
  d.waiterAtTables = d.isWaiter && !d.isFastfood;
  if (user) d.allowedOrderTypes = allowedOrderTypes(d.isWaiter, *user);
  // Without a user isWaiter is false, so picking is allowed while the list of types stays empty.
  d.mayPickOrderType = !d.isWaiter || (user && canPickOrderType(*user));
  // Missing tables are passed as null, not as an empty list.
  d.dineInSkipsFloorPlan = dineInSkipsFloorPlan(d.isWaiter, mode, tables ? &*tables : nullptr);
  d.home = homeScreenFor(usesMobileLayout(shell), d.dineInSkipsFloorPlan,
                         d.isWaiter && !d.mayPickOrderType);
  return d;
}

ShellRules shellRulesNow(Consumer& consumer, const QWidget* shell) {
  return shellRules(shell, consumer.read(currentUserProvider),
                    consumer.read(branchSettingsProvider), consumer.read(tablesProvider));
}

}  // namespace cashier
