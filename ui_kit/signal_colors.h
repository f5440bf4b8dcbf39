#pragma once

#include <QColor>

namespace ui_kit {

/// Colours that say the same on every screen: money coming in, money going
/// out, and a warning that asks for action.
struct SignalColors {
  static QColor income() { return QColor::fromRgb(0x10B981); }
  static QColor outgo() { return QColor::fromRgb(0xEF4444); }
  static QColor warning() { return QColor::fromRgb(0xB45309); }
  /// Behind a notice that a best-effort step failed.
  static QColor orange() { return QColor::fromRgb(0xF97316); }
  /// `color` as the pale fill behind a figure of that colour.
  static QColor paleTint(QColor color) {
    color.setAlpha(0x1F);
    return color;
  }
};

}  // namespace ui_kit
