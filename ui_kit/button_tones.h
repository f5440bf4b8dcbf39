#pragma once

#include <QColor>

namespace ui_kit {

/// The body colours the screens give their buttons beyond a palette's own.
struct ButtonTones {
  ButtonTones() = delete;

  /// The body of an icon-only or text-only button that shows no surface of
  /// its own (back arrows, close crosses, dismiss links).
  static QColor flat() { return QColor::fromRgba(0x00000000); }
};

}  // namespace ui_kit
