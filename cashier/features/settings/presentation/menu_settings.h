#pragma once

class QWidget;

namespace cashier {

class AppLocalizations;

/// Opens the menu settings over the screen of `context`.
// Stands in until the settings screens' own menu panel arrives: a titled
// dialog that only closes.
void showMenuSettings(QWidget* context, const AppLocalizations& l10n);

}  // namespace cashier
