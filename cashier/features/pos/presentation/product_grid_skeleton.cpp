/*
 * Paints a grid of equal rounded placeholder boxes from the shape last given to `setShape`, which
 * stores it and asks for a repaint; the box sizes are worked out again on each paint, so they
 * follow the widget's width.
 */
#include "cashier/features/pos/presentation/product_grid_skeleton.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "ui_kit/app_color_tokens.h"

namespace cashier {

ProductGridSkeleton::ProductGridSkeleton(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("product-grid-skeleton"));
}

void ProductGridSkeleton::setShape(const ProductGridShape& shape) {
  m_shape = shape;
  update();
}

void ProductGridSkeleton::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ProductGridLayout& layout = m_shape.layout;
  // A layout of zero columns is drawn as one, which also keeps the division below away from zero.
  const int columns = std::max(1, layout.columns);
  // With a width of 420, padding 10, gap 20 and 4 columns, each box is (420 - 20 - 60) / 4 = 85
  // wide.
  const qreal width =
      (rect().width() - 2.0 * layout.padding - (columns - 1) * layout.gap) / columns;
  // Cards follow their aspect ratio, tiles their fixed row height.
  const qreal height = m_shape.skeletonBoxHeight > 0 ? m_shape.skeletonBoxHeight
                                                     : width / std::max(0.1, layout.aspectRatio);
  for (int row = 0; row < m_shape.skeletonRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRectF box(layout.padding + column * (width + layout.gap),
                       layout.padding + row * (height + layout.gap), width, height);
      QPainterPath shape;
      shape.addRoundedRect(box, layout.cardRadius, layout.cardRadius);
      p.fillPath(shape, colors.surfaceMuted);
    }
  }
}

}  // namespace cashier

#include "moc_product_grid_skeleton.cpp"
