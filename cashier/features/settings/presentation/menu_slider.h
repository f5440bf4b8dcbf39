#pragma once

#include <functional>
#include <optional>

#include <QAbstractSlider>
#include <QColor>

namespace cashier {

/// A horizontal slider of reals, in steps or continuous, that takes the value
/// under a tap and follows a drag; its track is drawn by whoever shows it.
/// A slider kind, so that the till's drag-to-scroll of lists leaves its drags
/// to it; its value is its own real, not the base's whole number.
class MenuSlider : public QAbstractSlider {
 public:
  using TrackPainter = std::function<void(QPainter&, const QRectF& track, double fraction)>;

  MenuSlider(int height, qreal thumbRadius);

  std::function<void(double)> onMoved;
  TrackPainter paintTrack;
  QColor thumbColor;
  QColor thumbBorder;

  // `steps` 0: any value between the ends.
  void showValue(double value, double minimum, double maximum, int steps);

  [[nodiscard]] double fraction() const;
  [[nodiscard]] QRectF track() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The wheel scrolls the list it is in, never a setting.
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void moveTo(qreal x);

  qreal m_thumbRadius;
  double m_minimum = 0;
  double m_maximum = 1;
  int m_steps = 0;
  double m_value = 0;
  bool m_down = false;
  std::optional<long> m_lastStep;
};

/// The plain track: grey, `active` up to the thumb.
[[nodiscard]] MenuSlider::TrackPainter plainTrack(std::function<QColor()> active);

}  // namespace cashier
