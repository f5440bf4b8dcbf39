/*
 * Works out how much height a mobile dialog may take and how far it stays from the window's edges;
 * the widget overload feeds its window's height and zero insets to the first one.
 */
#include "cashier/core/widgets/system_bar_dialog_metrics.h"

#include <QWidget>
#include <algorithm>

namespace cashier {

SystemBarDialogMetrics systemBarDialogMetrics(double windowHeight, const QMarginsF& barInsets,
                                              double margin) {
  // Clamped here and again for maxHeight: 800 with bars of 24 and 48 leaves 728, then 716 at
  // margin 6.
  const double available = std::max(0.0, windowHeight - barInsets.top() - barInsets.bottom());
  return {
      .availableHeight = available,
      .insetPadding = barInsets + QMarginsF(margin, margin, margin, margin),
      .maxHeight = std::max(0.0, available - 2 * margin),
  };
}

SystemBarDialogMetrics systemBarDialogMetrics(const QWidget* context, double margin) {
  return systemBarDialogMetrics(context->window()->height(), QMarginsF(), margin);
}

}  // namespace cashier
