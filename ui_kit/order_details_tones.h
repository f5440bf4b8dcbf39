#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the order details dialog that carry a meaning, the same in
/// both themes.
struct OrderDetailsTones {
  OrderDetailsTones() = delete;

  static QColor green() { return QColor::fromRgba(0xFF38A169); }
  static QColor amber() { return QColor::fromRgba(0xFFF59E0B); }
  static QColor red() { return QColor::fromRgba(0xFFEF4444); }
  static QColor refund() { return QColor::fromRgba(0xFFF57C00); }
  static QColor slate() { return QColor::fromRgba(0xFF64748B); }
  static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
  /// `color` at `percent` of its opacity, for the chips' grounds.
  static QColor faint(QColor color, int percent) {
    color.setAlphaF(color.alphaF() * percent / 100.0);
    return color;
  }
};

}  // namespace ui_kit
