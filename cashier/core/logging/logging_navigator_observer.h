#pragma once

#include <QWidget>

#include "cashier/core/ui/route.h"

namespace cashier {

/// Logs the root navigator's route changes at INFO on "cashier.nav":
/// "push terminal", "pop payment -> terminal", "replace signIn -> shell".
/// Removals are not logged.
class LoggingNavigatorObserver final : public RouteObserver {
 public:
  void didPush(Route& route, Route* previous) override;
  void didPop(Route& route, Route* previous) override;
  void didReplace(Route& newRoute, Route& oldRoute) override;
};

}  // namespace cashier
