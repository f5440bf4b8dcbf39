/*
 * Keeps a list of widgets parented to the navigator and gives each its geometry from a placement
 * function, or the full area without one. Inserting places and raises an entry; a later layout
 * request on it, or a call to layoutAll, places it again. Entries are held by guarded pointers, so
 * one deleted elsewhere turns null and is skipped until raiseAll drops it.
 */
#include "cashier/core/ui/overlay_layer.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "cashier/core/ui/hide_and_delete.h"
#include "cashier/core/ui/navigator.h"

namespace cashier {

OverlayLayer::OverlayLayer(Navigator& navigator) : QObject(&navigator), m_navigator(navigator) {}

OverlayLayer::~OverlayLayer() = default;

void OverlayLayer::insert(QWidget* entry, Placement placement) {
  // A second insert of the same widget is ignored, so its first placement stays in force.
  if (entry == nullptr || contains(entry)) return;
  entry->setParent(&m_navigator);
  entry->installEventFilter(this);
  m_entries.push_back({entry, std::move(placement)});
  place(m_entries.back());
  entry->show();
  entry->raise();
}

void OverlayLayer::remove(QWidget* entry) {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [entry](const Entry& e) { return e.widget == entry; });
  if (it == m_entries.end()) return;
  // The entry leaves the list before it is hidden, so contains is already false for it and nothing
  // places it on its way out.
  m_entries.erase(it);
  entry->removeEventFilter(this);
  hideAndDeleteLater(entry);
}

bool OverlayLayer::contains(const QWidget* entry) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [entry](const Entry& e) { return e.widget == entry; });
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    for (const auto& entry : m_entries) {
      if (entry.widget == watched) place(entry);
    }
  }
  return false;
}

void OverlayLayer::raiseAll() {
  // Dead entries go first, since the loop below calls through each pointer unchecked.
  std::erase_if(m_entries, [](const Entry& e) { return e.widget.isNull(); });
  for (const auto& entry : m_entries) entry.widget->raise();
}

void OverlayLayer::layoutAll() {
  for (const auto& entry : m_entries) place(entry);
}

void OverlayLayer::place(const Entry& entry) {
  if (entry.widget.isNull()) return;
  const QSize area = m_navigator.size();
  entry.widget->setGeometry(entry.placement ? entry.placement(area, *entry.widget)
                                            : QRect(QPoint(0, 0), area));
}

}  // namespace cashier

#include "moc_overlay_layer.cpp"
