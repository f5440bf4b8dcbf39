#pragma once

#include <QString>
#include <functional>

#include "core/models/shift.h"
#include "core/models/user.h"

class QWidget;

namespace cashier {

class AppLocalizations;
class ProviderContainer;

// The shift dialogs the app shell shows; each is made below `context`, so
// that it is sized in that screen's settings.

/// The `OpenShiftModal` of `user`: `opened` gets the new shift; the server's
/// refusal because a shift of the branch is open already calls
/// `branchShift`.
QWidget* makeOpenShiftModal(ProviderContainer& container, const core::User& user,
                            std::function<void(core::Shift)> opened,
                            std::function<void()> branchShift, QWidget* context = nullptr);

/// The `CloseShiftModal` of `shift`; its "Finish" closes it and then calls
/// `closed`.
QWidget* makeCloseShiftModal(ProviderContainer& container, const core::Shift& shift,
                             std::function<void()> closed, QWidget* context = nullptr);

/// `ShiftHandoverModal`: "closeAndOpenNew" and "cancel" call their callbacks.
QWidget* makeShiftHandoverModal(const AppLocalizations& l10n, const core::Shift& shift,
                                std::function<void()> closeAndOpenNew, std::function<void()> cancel,
                                QWidget* context = nullptr);

/// `ForceCloseSessionDialog`, framed by whoever shows it
/// (`forceCloseSessionBox`): closes its dialog with true once the server
/// closed `shift`.
QWidget* makeForceCloseSessionDialog(ProviderContainer& container, const core::Shift& shift,
                                     const QString& approverName, QWidget* context = nullptr);

}  // namespace cashier
