#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

namespace cashier {

/// A piece of a painted widget, found by its key as a child widget would be
/// by its object name: where it is, what it says and how it looks.
struct PaintedPart {
  /// In the widget's own coordinates.
  QRectF rect;
  /// As drawn, cut to its room; empty for a piece without text.
  QString text;
  QColor color;
  /// The box's fill; invalid for none.
  QColor fill;
  qreal pixelSize = 0;
  int weight = 0;
};

/// `base` at `pixelSize` (whole pixels, at least 1) and `weight` (100 to 900).
[[nodiscard]] QFont partFont(const QFont& base, qreal pixelSize, int weight);

}  // namespace cashier
