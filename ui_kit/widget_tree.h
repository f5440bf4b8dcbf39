#pragma once

#include <QString>
#include <QWidget>

namespace ui_kit {

/// The object of type T attached (as a direct child) to `widget` or to the
/// nearest widget above it: how a holder hands something to a whole subtree.
template <typename T>
T* nearestAttached(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* found = w->findChild<T*>(QString(), Qt::FindDirectChildrenOnly)) return found;
  }
  return nullptr;
}

}  // namespace ui_kit
