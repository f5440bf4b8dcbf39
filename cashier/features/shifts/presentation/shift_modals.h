#pragma once

#include <QString>
#include <functional>

#include "core/models/shift.h"
#include "core/models/user.h"

class QWidget;

namespace cashier {

class AppLocalizations;
class ProviderContainer;

// Stand in for the shift subsystem's dialogs until it arrives: each is a
// stand-in panel with one button per action, shown by the app shell.

/// Opens a shift for `user` with POST "/sessions/open" ("open"): `opened`
/// gets the new shift; a refusal of 409 (a shift of the branch is open
/// already) calls `branchShift`.
QWidget* makeOpenShiftModal(ProviderContainer& container, const core::User& user,
                            std::function<void(core::Shift)> opened,
                            std::function<void()> branchShift);

/// Closes `shift` ("close"), closes itself and then calls `closed`.
/// "cancel" only closes it.
QWidget* makeCloseShiftModal(const AppLocalizations& l10n, const core::Shift& shift,
                             std::function<void()> closed);

/// "closeAndOpenNew" and "cancel".
QWidget* makeShiftHandoverModal(const AppLocalizations& l10n, const core::Shift& shift,
                                std::function<void()> closeAndOpenNew,
                                std::function<void()> cancel);

/// Closes its dialog with true ("forceClose") or false ("cancel").
QWidget* makeForceCloseSessionDialog(const AppLocalizations& l10n, const core::Shift& shift,
                                     const QString& approverName);

}  // namespace cashier
