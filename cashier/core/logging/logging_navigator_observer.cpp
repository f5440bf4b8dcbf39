/*
 * Turns each push, pop and replacement the navigator reports into one INFO line. The three
 * callbacks share a naming helper and keep no state.
 */
#include "cashier/core/logging/logging_navigator_observer.h"

#include <string>

#include <QMetaObject>

#include "core/utils/logger.h"

namespace cashier {
namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.nav");
}

// Its name, else its class, else "?" where there is no route.
std::string nameOf(const Route* route) {
  if (route == nullptr) return "?";
  // The class name keeps unnamed routes apart in the log; a pop with no route beneath it reads
  // "pop home -> ?".
  if (!route->name().isEmpty()) return route->name().toStdString();
  return route->metaObject()->className();
}

}  // namespace

void LoggingNavigatorObserver::didPush(Route& route, Route* /*previous*/) {
  logger().info("push " + nameOf(&route));
}

void LoggingNavigatorObserver::didPop(Route& route, Route* previous) {
  logger().info("pop " + nameOf(&route) + " -> " + nameOf(previous));
}

void LoggingNavigatorObserver::didReplace(Route& newRoute, Route& oldRoute) {
  logger().info("replace " + nameOf(&oldRoute) + " -> " + nameOf(&newRoute));
}

}  // namespace cashier
