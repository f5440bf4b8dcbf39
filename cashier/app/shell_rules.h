#pragma once

#include <optional>
#include <vector>

#include "cashier/app/cashier_screen.h"
#include "core/enums/order_enums.h"
#include "core/models/restaurant_table.h"
#include "core/models/user.h"

class QWidget;

namespace cashier {

class BranchSettings;
class Consumer;

/// What the shell's moves follow for the signed-in employee and the branch:
/// computed on each build, and read again by the actions when they run.
struct ShellRules {
  bool isWaiter = false;
  bool isFastfood = false;
  bool isRestaurant = true;
  bool waiterAtTables = false;
  std::vector<core::OrderType> allowedOrderTypes;
  bool mayPickOrderType = true;
  bool dineInSkipsFloorPlan = false;
  CashierScreen home = CashierScreen::orderType;
};

/// The rules of `user` in `settings` with `tables`, for the layout of `shell`.
[[nodiscard]] ShellRules shellRules(
    const QWidget* shell, const std::optional<core::User>& user, const BranchSettings& settings,
    const std::optional<std::vector<core::RestaurantTable>>& tables);

/// The rules as the providers hold them now.
[[nodiscard]] ShellRules shellRulesNow(Consumer& consumer, const QWidget* shell);

}  // namespace cashier
