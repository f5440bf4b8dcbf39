/*
 * Maps Qt's application states to the app's own lifecycle states, and those to their names.
 */
#include "cashier/core/ui/app_lifecycle.h"

namespace cashier {

const char* lifecycleName(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::resumed:
      return "resumed";
    case AppLifecycleState::inactive:
      return "inactive";
    case AppLifecycleState::hidden:
      return "hidden";
    case AppLifecycleState::paused:
      return "paused";
    case AppLifecycleState::detached:
      return "detached";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn about a state left out.
  return "detached";
}

AppLifecycleState lifecycleStateOf(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive:
      return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
      return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
      return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
      return AppLifecycleState::paused;
  }
  // An unlisted Qt value counts as paused; this mapping does not yield detached.
  return AppLifecycleState::paused;
}

}  // namespace cashier
