#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace ui_kit {

/// A circular progress indicator: an arc turning for as long as it is shown.
class Spinner : public QWidget {
  Q_OBJECT

 public:
  explicit Spinner(qreal strokeWidth, QWidget* parent = nullptr);

  void setColor(const QColor& color);
  [[nodiscard]] bool isSpinning() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  qreal m_strokeWidth;
  QColor m_color;
  QVariantAnimation* m_turn;
  int m_step = 0;
};

}  // namespace ui_kit
