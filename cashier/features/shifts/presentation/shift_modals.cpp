#include "cashier/features/shifts/presentation/shift_modals.h"

#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/shifts/presentation/close_shift_modal.h"
#include "cashier/features/shifts/presentation/open_shift_modal.h"

namespace cashier {
namespace {

QString textOf(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

QWidget* makeOpenShiftModal(ProviderContainer& container, const core::User& user,
                            std::function<void(core::Shift)> opened,
                            std::function<void()> branchShift, QWidget* context) {
  return makeConsumerWidget<OpenShiftModal>(container, user, std::move(opened),
                                            std::move(branchShift), context);
}

QWidget* makeCloseShiftModal(ProviderContainer& container, const core::Shift& shift,
                             std::function<void()> closed, QWidget* context) {
  return makeConsumerWidget<CloseShiftModal>(container, shift, std::move(closed), context);
}

QWidget* makeShiftHandoverModal(const AppLocalizations& l10n, const core::Shift& shift,
                                std::function<void()> closeAndOpenNew,
                                std::function<void()> cancel) {
  auto* panel = new StandInScreen(QStringLiteral("ShiftHandoverModal"), l10n);
  panel->setInput(QStringLiteral("shift"), textOf(shift.shiftNumber));
  panel->setInput(QStringLiteral("holder"), textOf(shift.userName));
  panel->addAction(QStringLiteral("closeAndOpenNew"), std::move(closeAndOpenNew));
  panel->addAction(QStringLiteral("cancel"), std::move(cancel));
  return panel;
}

QWidget* makeForceCloseSessionDialog(const AppLocalizations& l10n, const core::Shift& shift,
                                     const QString& approverName) {
  auto* panel = new StandInScreen(QStringLiteral("ForceCloseSessionDialog"), l10n);
  panel->setInput(QStringLiteral("shift"), textOf(shift.shiftNumber));
  panel->setInput(QStringLiteral("approver"), approverName);
  panel->addAction(QStringLiteral("forceClose"), [panel] { panel->closeRoute(QVariant(true)); });
  panel->addAction(QStringLiteral("cancel"), [panel] { panel->closeRoute(QVariant(false)); });
  return panel;
}

}  // namespace cashier
