/*
 * Fills in a MenuSettingsParts with three callables: one lists the header actions with their
 * labels in the given language, one turns the manager's approval into a yes or no, and
 * hallGridGapFor is passed on as it is.
 */
#include "cashier/features/pos/presentation/panels/menu_settings_parts.h"

#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/pos/presentation/panels/app_bar_action.h"

namespace cashier {

namespace {

QCoro::Task<bool> approveByManager(QWidget* context, ProviderContainer& container, QString message,
                                   QString title) {
  auto gate = requireManagerApproval(context, container, std::move(message), std::move(title));
  const std::optional<std::string> approver = co_await std::move(gate);
  // Who approved is dropped here. An empty optional, meaning no approver came back, turns into
  // false.
  co_return approver.has_value();
}

}  // namespace

MenuSettingsParts menuSettingsParts() {
  return {
      .pinnableActions =
          [](const AppLocalizations& l10n) {
            std::vector<PinnableAction> actions;
            for (const AppBarAction& action : AppBarAction::all()) {
              actions.push_back({action.id, action.icon, AppBarAction::label(action.id, l10n)});
            }
            return actions;
          },
      .approveByManager = approveByManager,
      .automaticTableGap = hallGridGapFor,
  };
}

}  // namespace cashier
