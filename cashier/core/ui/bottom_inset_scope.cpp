/*
 * Stores a bottom inset on a widget, lets widgets below look it up through the nearest scope, and
 * makes the navigators there lay out again when it changes.
 */
#include "cashier/core/ui/bottom_inset_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "cashier/core/ui/navigator.h"

#include "ui_kit/widget_tree.h"

namespace cashier {

BottomInsetScope::BottomInsetScope(QWidget* subtree) : QObject(subtree) {}

BottomInsetScope* BottomInsetScope::install(QWidget* subtree) {
  // Direct children only: a scope found deeper belongs to a nested widget.
  if (auto* scope = subtree->findChild<BottomInsetScope*>(QString(), Qt::FindDirectChildrenOnly)) {
    return scope;
  }
  return new BottomInsetScope(subtree);
}

int BottomInsetScope::of(const QWidget* widget) {
  const auto* scope = nearest(widget);
  return scope != nullptr ? scope->m_bottomInset : 0;
}

BottomInsetScope* BottomInsetScope::nearest(const QWidget* widget) {
  return ui_kit::nearestAttached<BottomInsetScope>(widget);
}

void BottomInsetScope::setBottomInset(int inset) {
  // A negative inset becomes 0, so -5 on a fresh scope changes nothing and emits nothing.
  inset = qMax(0, inset);
  if (inset == m_bottomInset) return;
  // Stored before the signal, so slots that call of() see the new value.
  m_bottomInset = inset;
  emit changed(inset);
  // Navigators below lay their modal routes out again.
  auto* subtree = qobject_cast<QWidget*>(parent());
  auto navigators = subtree->findChildren<Navigator*>();
  // findChildren leaves out the widget it is called on.
  if (auto* self = qobject_cast<Navigator*>(subtree)) navigators.prepend(self);
  for (auto* navigator : navigators) {
    QEvent request(QEvent::LayoutRequest);
    // Sent, not posted: the navigators have handled it when this returns.
    QCoreApplication::sendEvent(navigator, &request);
  }
}

}  // namespace cashier

#include "moc_bottom_inset_scope.cpp"
