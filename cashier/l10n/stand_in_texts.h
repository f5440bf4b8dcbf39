#pragma once

#include <QString>

namespace cashier {

class AppLocalizations;

// The words of the screens and dialogs that stand in for subsystems not yet
// in the till: each one's title, what it says, and its buttons.

/// The title of the stand-in named `name` (its object name, such as
/// "SettingsScreen"); the name itself for one that has no title here.
[[nodiscard]] QString standInTitle(const AppLocalizations& l10n, const QString& name);
/// "Not available yet".
[[nodiscard]] QString standInNotice(const AppLocalizations& l10n);
/// The label of the stand-in button `action` (such as "onBack", "cancel").
/// An action without a label here gets no button.
[[nodiscard]] QString standInButton(const AppLocalizations& l10n, const QString& action);

}  // namespace cashier
