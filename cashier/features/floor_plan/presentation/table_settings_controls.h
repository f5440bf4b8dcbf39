#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QSlider>
#include <QString>

#include "ui_kit/icons.h"
#include "ui_kit/kept_text.h"

// The controls of the table look panel, drawn at the panel's scale.
namespace cashier::tableSettingsParts {

/// A slider that takes the value under a tap and follows a drag, drawn as a
/// thin track with a round thumb, or as a hue strip whose thumb shows the hue.
class PanelSlider : public QSlider {
 public:
  PanelSlider(int minimum, int maximum, bool hueStrip, qreal scale);

  std::function<void(int)> onMoved;

  // The position of the stored value, without calling it a move.
  void showValue(int value);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The wheel scrolls the list it is in, never a setting.
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] qreal thumbRadius() const { return 10 * m_scale; }
  [[nodiscard]] qreal fraction() const;
  [[nodiscard]] int valueAt(qreal x) const;

  bool m_hueStrip;
  qreal m_scale;
};

/// An on/off switch.
class PanelSwitch : public QAbstractButton {
 public:
  explicit PanelSwitch(qreal scale);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal m_scale;
};

/// A flat button showing an icon or a text in one colour; without a colour
/// of its own it takes the theme's secondary text colour.
class FlatButton : public QAbstractButton {
 public:
  FlatButton(std::optional<ui_kit::Icon> icon, QString text, std::optional<QColor> color,
             qreal scale);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont labelFont() const;

  std::optional<ui_kit::Icon> m_icon;
  std::optional<QColor> m_color;
  qreal m_scale;
  ui_kit::KeptText m_shaped;
};

/// A colour's swatch.
class Swatch : public QWidget {
 public:
  explicit Swatch(qreal scale);

  void setColor(const QColor& color);
  [[nodiscard]] const QColor& color() const { return m_color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_color;
};

}  // namespace cashier::tableSettingsParts
