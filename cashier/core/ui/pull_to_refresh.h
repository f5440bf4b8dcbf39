#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

namespace cashier {

/// Lets a list be pulled down past its top to reload it: a drag that starts
/// with the list at its top and is let go at least `threshold` (scaled)
/// below where it started runs `onRefresh` once. A round mark follows the
/// pull ("pull-to-refresh"); it turns to the accent colour once letting go
/// would reload. Any pointer counts, the mouse included, since the till's
/// lists are dragged with it too.
class PullToRefresh : public QObject {
  Q_OBJECT

 public:
  static constexpr int kThreshold = 64;

  /// Lives as long as `area`.
  static PullToRefresh* attach(QAbstractScrollArea* area, std::function<void()> onRefresh);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh);

  [[nodiscard]] bool atTop() const;
  [[nodiscard]] int threshold() const;
  void follow(int pulled);
  void reset();

  QPointer<QAbstractScrollArea> m_area;
  std::function<void()> m_onRefresh;
  QWidget* m_mark = nullptr;
  bool m_tracking = false;
  int m_startY = 0;
  int m_pulled = 0;
};

}  // namespace cashier
