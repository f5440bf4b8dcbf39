/*
 * Turns mouse input that reaches a widget into list scrolling, through one event filter on the
 * application object. A left press records the list and its bar positions in the shared drag
 * state; moves pass untouched until the pointer has gone far enough, then scroll the list and are
 * kept from the widgets. The release ends the drag and is swallowed only if one took place, so a
 * plain tap still clicks. Wheel events need no state and are turned sideways on the spot.
 */
#include "cashier/app/shell/desktop_scroll_behavior.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace cashier {

namespace {

// The nearest list around `widget`: an item view or a scroll area. Text
// editors scroll too, but a drag there selects text; and a slider (a scroll
// bar too) follows a drag itself.
QAbstractScrollArea* listAround(QWidget* widget) {
  // Starts at the widget itself and stops at its window, so a drag inside a dialog does not scroll
  // a list in the window that owns it.
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<QAbstractSlider*>(w) != nullptr) return nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      if (qobject_cast<QAbstractItemView*>(area) || qobject_cast<QScrollArea*>(area)) return area;
      return nullptr;
    }
    if (w->isWindow()) break;
  }
  return nullptr;
}

}  // namespace

DesktopScrollBehavior::DesktopScrollBehavior(QObject* parent) : QObject(parent) {}

DesktopScrollBehavior* DesktopScrollBehavior::install() {
  auto* app = QCoreApplication::instance();
  if (app == nullptr) return nullptr;
  // A second filter object would handle each event twice, so one that is already a direct child of
  // the application is reused.
  if (auto* existing =
          app->findChild<DesktopScrollBehavior*>(QString(), Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  auto* behavior = new DesktopScrollBehavior(app);
  app->installEventFilter(behavior);
  return behavior;
}

bool DesktopScrollBehavior::scrollsHorizontally(const QAbstractScrollArea* area) {
  if (area == nullptr) return false;
  if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return true;
  // A wrapping left-to-right list breaks into rows and grows downwards, so it does not count.
  const auto* list = qobject_cast<const QListView*>(area);
  return list != nullptr && list->flow() == QListView::LeftToRight && !list->isWrapping();
}

bool DesktopScrollBehavior::eventFilter(QObject* watched, QEvent* event) {
  auto* receiver = qobject_cast<QWidget*>(watched);
  // An application filter also sees mouse events on their way through window objects; only a
  // widget can lead to a list.
  if (receiver == nullptr) return false;
  switch (event->type()) {
    case QEvent::Wheel:
      return wheel(receiver, static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonPress:
      return press(receiver, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      return move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      return release(static_cast<QMouseEvent*>(event));
    default:
      return false;
  }
}

bool DesktopScrollBehavior::wheel(QWidget* receiver, QWheelEvent* event) {
  // A trackpad or a tilted wheel already scrolls sideways by itself.
  const QPoint angle = event->angleDelta();
  if (angle.x() != 0 || angle.y() == 0) return false;
  const auto* device = event->pointingDevice();
  if (device != nullptr && device->type() != QInputDevice::DeviceType::Mouse) return false;
  if (event->phase() != Qt::NoScrollPhase) return false;
  QAbstractScrollArea* area = nullptr;
  for (QWidget* w = receiver; w != nullptr && area == nullptr; w = w->parentWidget()) {
    area = qobject_cast<QAbstractScrollArea*>(w);
  }
  if (!scrollsHorizontally(area)) return false;
  QScrollBar* bar = area->horizontalScrollBar();
  // As far as the same turn moves a vertical list.
  const double lines = -angle.y() / 120.0 * QApplication::wheelScrollLines();
  // One notch towards the user is -120, so with 3 lines a notch and a single step of 20 a bar at
  // 100 goes to 160. At the end of the range nothing changes, and the event goes on to its normal
  // handling.
  const int position = bar->value();
  const int target =
      std::clamp(position + qRound(lines * bar->singleStep()), bar->minimum(), bar->maximum());
  if (target == position) return false;
  bar->setValue(target);
  event->accept();
  return true;
}

bool DesktopScrollBehavior::press(QWidget* receiver, QMouseEvent* event) {
  // A press passed on to the parents comes here again: keep the first.
  if (m_drag.area && m_drag.timestamp == event->timestamp()) return false;
  m_drag = {};
  if (event->button() != Qt::LeftButton) return false;
  QAbstractScrollArea* area = listAround(receiver);
  if (area == nullptr) return false;
  m_drag = {.area = area,
            .pressed = receiver,
            .start = event->globalPosition().toPoint(),
            .startX = area->horizontalScrollBar()->value(),
            .startY = area->verticalScrollBar()->value(),
            .timestamp = event->timestamp()};
  return false;
}

bool DesktopScrollBehavior::move(QMouseEvent* event) {
  if (!m_drag.area) return false;
  // The release may not have come through here, so a move without the left button drops the old
  // drag.
  if (!(event->buttons() & Qt::LeftButton)) {
    m_drag = {};
    return false;
  }
  const QPoint moved = event->globalPosition().toPoint() - m_drag.start;
  if (!m_drag.active) {
    if (moved.manhattanLength() < QApplication::startDragDistance()) return false;
    m_drag.active = true;
    // A drag is no tap: the button under the finger lets go.
    if (auto* button = qobject_cast<QAbstractButton*>(m_drag.pressed.data())) {
      button->setDown(false);
    }
  }
  // Positions count from the press, not from the last move, so running past the end of the range
  // adds no drift. Vertically, a start at 200 and 30 pixels up give 230.
  m_drag.area->horizontalScrollBar()->setValue(m_drag.startX - moved.x());
  if (!scrollsHorizontally(m_drag.area)) {
    m_drag.area->verticalScrollBar()->setValue(m_drag.startY - moved.y());
  }
  return true;
}

bool DesktopScrollBehavior::release(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  const bool dragged = m_drag.area && m_drag.active;
  m_drag = {};
  return dragged;
}

}  // namespace cashier

#include "moc_desktop_scroll_behavior.cpp"
