#include "cashier/features/floor_plan/presentation/table_settings.h"

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/stand_in_screen.h"

namespace cashier {

void showTableSettings(QWidget* context, const AppLocalizations& l10n) {
  auto* panel = new StandInScreen(QStringLiteral("TableSettings"), l10n);
  panel->addAction(QStringLiteral("close"), [panel] { panel->closeRoute(std::nullopt); });
  spawn(showDialog(context, panel, {.name = QStringLiteral("tableSettings")}));
}

}  // namespace cashier
