#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace cashier {

/// How lists scroll on every screen: dragged with any pointer, the mouse
/// included, and on lists that scroll sideways the mouse wheel turned into
/// sideways scrolling. One filter on the application, installed once.
class DesktopScrollBehavior : public QObject {
  Q_OBJECT

 public:
  /// The application's behaviour, installed on the first call.
  static DesktopScrollBehavior* install();

  /// Whether `area` is a list that scrolls sideways: its vertical bar is off,
  /// or it is a list view that lays its items out in one row.
  [[nodiscard]] static bool scrollsHorizontally(const QAbstractScrollArea* area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DesktopScrollBehavior(QObject* parent);

  bool wheel(QWidget* receiver, QWheelEvent* event);
  bool press(QWidget* receiver, QMouseEvent* event);
  bool move(QMouseEvent* event);
  bool release(QMouseEvent* event);

  struct Drag {
    QPointer<QAbstractScrollArea> area;
    QPointer<QWidget> pressed;
    QPoint start;
    int startX = 0;
    int startY = 0;
    bool active = false;
    quint64 timestamp = 0;
  };
  Drag m_drag;
};

}  // namespace cashier
