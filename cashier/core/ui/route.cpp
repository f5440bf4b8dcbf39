/*
 * Tells a route's position from its navigator's stack, and finds the route of a widget by climbing
 * its parents to one marked with the host property. Without a navigator a route is neither first
 * nor current.
 */
#include "cashier/core/ui/route.h"

#include <QWidget>

#include "cashier/core/ui/navigator.h"

namespace cashier {

Route::Route(Kind kind, QWidget* content, QString name)
    : m_kind(kind), m_name(std::move(name)), m_content(content) {}

Route::~Route() = default;

bool Route::isFirst() const {
  return m_navigator != nullptr && !m_navigator->routes().empty() &&
         m_navigator->routes().front() == this;
}

bool Route::isCurrent() const {
  return m_navigator != nullptr && m_navigator->top() == this;
}

Route* Route::of(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* route = qobject_cast<Route*>(w->property(kHostProperty).value<QObject*>())) {
      // The nearest marked widget decides: if its route has left, the answer is null, not a route
      // further up.
      return route->m_navigator != nullptr ? route : nullptr;
    }
  }
  return nullptr;
}

void Route::dismiss() {
  if (m_navigator == nullptr) return;
  if (isCurrent()) {
    m_navigator->pop();
  } else {
    m_navigator->removeRoute(this);
  }
}

}  // namespace cashier

#include "moc_route.cpp"
