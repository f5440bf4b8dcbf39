#pragma once

#include <QString>

#include "ui_kit/icons.h"

class QWidget;

namespace cashier {

/// The card frame of a settings section around `body`, titled with `icon`.
/// Stands in for the settings page's shared card until the page lands.
QWidget* maintenanceCard(const QString& title, ui_kit::Icon icon, QWidget* body);

}  // namespace cashier
