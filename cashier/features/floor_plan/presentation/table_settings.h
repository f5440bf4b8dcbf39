#pragma once

class QWidget;

namespace cashier {

class AppLocalizations;

/// Opens the table settings panel over `context`'s navigator.
// Stands in for the floor plan's panel: a dialog with its one "close" action.
void showTableSettings(QWidget* context, const AppLocalizations& l10n);

}  // namespace cashier
