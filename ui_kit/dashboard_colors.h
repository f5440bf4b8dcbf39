#pragma once

#include <QColor>

namespace ui_kit {

/// The colours that carry a meaning on the home dashboard and the cash desk:
/// counts, card headers, the rows' border and the tiles that stand out.
/// They read the same in either brightness.
struct DashboardColors {
  DashboardColors() = delete;

  static QColor green() { return QColor::fromRgba(0xFF38A169); }
  static QColor blue() { return QColor::fromRgba(0xFF3182CE); }
  static QColor grey() { return QColor::fromRgba(0xFF94A3B8); }
  static QColor purple() { return QColor::fromRgba(0xFF805AD5); }
  static QColor slate() { return QColor::fromRgba(0xFF64748B); }
  /// The header of the kitchen card.
  static QColor darkSlate() { return QColor::fromRgba(0xFF2D3748); }
  static QColor rowBorder() { return QColor::fromRgba(0xFFD8DEE6); }
  /// The fill of the cash in / out row and tile.
  static QColor lightGreen() { return QColor::fromRgba(0xFFE6F4EA); }
  /// The cash desk's shift card.
  static QColor shiftPanel() { return QColor::fromRgba(0xFF1F2937); }
  static QColor closeRed() { return QColor::fromRgba(0xFFE53E3E); }
};

}  // namespace ui_kit
