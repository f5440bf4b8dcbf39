#pragma once

class QBoxLayout;
class QWidget;

namespace cashier {

/// Keeps `layout` (of `owner`) at margins of `base` plus the insets of the
/// safe area that `within` lies in, now and whenever they change.
void followSafeArea(QWidget* owner, const QWidget* within, QBoxLayout* layout, int base);

/// Closes the sheet (or any route) that holds `widget`.
void closeRouteOf(QWidget* widget);

}  // namespace cashier
