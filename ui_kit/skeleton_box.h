#pragma once

#include <QWidget>
#include <optional>

namespace ui_kit {

/// A grey placeholder of a piece of content that is still loading.
class SkeletonBox : public QWidget {
  Q_OBJECT

 public:
  /// Without a width the box is as wide as its space allows.
  SkeletonBox(std::optional<qreal> width, qreal height, qreal radius = 8,
              QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<qreal> m_width;
  qreal m_height;
  qreal m_radius;
};

}  // namespace ui_kit
