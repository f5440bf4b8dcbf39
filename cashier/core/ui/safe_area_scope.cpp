/*
 * Finds the scope nearest to a widget and cuts the widget's rectangle down to what the insets
 * leave free.
 */
#include "cashier/core/ui/safe_area_scope.h"

#include <QWidget>

#include "ui_kit/widget_tree.h"

namespace cashier {

SafeAreaScope::SafeAreaScope(QWidget* subtree) : QObject(subtree) {}

SafeAreaScope* SafeAreaScope::install(QWidget* subtree) {
  // Direct children only, so a scope installed deeper in the subtree is not mistaken for this one.
  if (auto* scope = subtree->findChild<SafeAreaScope*>(QString(), Qt::FindDirectChildrenOnly)) {
    return scope;
  }
  return new SafeAreaScope(subtree);
}

SafeAreaScope* SafeAreaScope::nearest(const QWidget* widget) {
  return ui_kit::nearestAttached<SafeAreaScope>(widget);
}

QRect SafeAreaScope::safeRect(const QWidget* widget) {
  const auto* scope = nearest(widget);
  if (scope == nullptr) return widget->rect();
  const auto* subtree = static_cast<const QWidget*>(scope->parent());
  // With a top inset of 30, the safe area of a 400 by 800 subtree starts at y 30; for a child
  // placed at y 20 that is 10 in its own coordinates.
  const QRect safe = subtree->rect().marginsRemoved(scope->m_insets);
  const QPoint origin = subtree == widget ? QPoint() : widget->mapFrom(subtree, QPoint());
  return safe.translated(origin).intersected(widget->rect());
}

void SafeAreaScope::setInsets(QMargins insets) {
  // Clamped before the comparison, so negative insets equal to zero after clamping emit no change.
  insets = QMargins(qMax(0, insets.left()), qMax(0, insets.top()), qMax(0, insets.right()),
                    qMax(0, insets.bottom()));
  if (insets == m_insets) return;
  m_insets = insets;
  emit changed(insets);
}

}  // namespace cashier

#include "moc_safe_area_scope.cpp"
