/*
 * Makes the shift dialogs for callers that see only a QWidget pointer, so the dialog classes are
 * included here and not in the header. Three of the four go through makeConsumerWidget with the
 * provider container; the handover dialog is created directly from the texts and the shift it is
 * given. Callbacks arrive by value and are moved on into the dialog, which then holds the only
 * copy made for the call.
 */
#include "cashier/features/shifts/presentation/shift_modals.h"

#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/shifts/presentation/close_shift_modal.h"
#include "cashier/features/shifts/presentation/force_close_session_dialog.h"
#include "cashier/features/shifts/presentation/open_shift_modal.h"
#include "cashier/features/shifts/presentation/shift_handover_modal.h"

namespace cashier {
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
                                std::function<void()> closeAndOpenNew, std::function<void()> cancel,
                                QWidget* context) {
  // No container is passed in, so the dialog's texts come from the `l10n` of the caller and not
  // from a provider watched here.
  return new ShiftHandoverModal(l10n, shift, std::move(closeAndOpenNew), std::move(cancel),
                                context);
}

QWidget* makeForceCloseSessionDialog(ProviderContainer& container, const core::Shift& shift,
                                     const QString& approverName, QWidget* context) {
  return makeConsumerWidget<ForceCloseSessionDialog>(container, shift, approverName, context);
}

}  // namespace cashier
