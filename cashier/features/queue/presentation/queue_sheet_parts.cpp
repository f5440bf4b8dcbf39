/*
 * Ties a layout's margins to the safe area around a widget, and takes the route holding a widget
 * off its navigator; where no scope or navigator is found, the insets count as zero and nothing is
 * closed.
 */
#include "cashier/features/queue/presentation/queue_sheet_parts.h"

#include <QBoxLayout>
#include <QWidget>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/safe_area_scope.h"

namespace cashier {

void followSafeArea(QWidget* owner, const QWidget* within, QBoxLayout* layout, int base) {
  const auto apply = [layout, base](QMargins insets) {
    layout->setContentsMargins(base + insets.left(), base, base + insets.right(),
                               base + insets.bottom());
  };
  SafeAreaScope* scope = SafeAreaScope::nearest(within);
  apply(scope ? scope->insets() : QMargins());
  // With `owner` as context, Qt drops the connection when `owner` dies, so `apply` is not called
  // on its layout afterwards.
  if (scope != nullptr) QObject::connect(scope, &SafeAreaScope::changed, owner, apply);
}

void closeRouteOf(QWidget* widget) {
  Route* route = Route::of(widget);
  if (route == nullptr || route->navigator() == nullptr) return;
  // A route that lies under another is removed by itself, so the one above it stays open.
  if (route->isCurrent()) {
    route->navigator()->pop();
  } else {
    route->navigator()->removeRoute(route);
  }
}

}  // namespace cashier
