#pragma once

#include <QMarginsF>

class QWidget;

namespace cashier {

/// How a dialog of the mobile layout keeps clear of the system bars.
struct SystemBarDialogMetrics {
  /// The window's height without the bars.
  double availableHeight = 0;
  /// Each bar plus the margin: the dialog's distance from the window's edges.
  QMarginsF insetPadding;
  double maxHeight = 0;

  bool operator==(const SystemBarDialogMetrics&) const = default;
};

/// From the window's height and the insets of its system bars (a keyboard
/// does not count). Never negative.
[[nodiscard]] SystemBarDialogMetrics systemBarDialogMetrics(double windowHeight,
                                                            const QMarginsF& barInsets,
                                                            double margin = 6);

/// The same for the window of `context`; a desktop window has no bars over it.
[[nodiscard]] SystemBarDialogMetrics systemBarDialogMetrics(const QWidget* context,
                                                            double margin = 6);

}  // namespace cashier
