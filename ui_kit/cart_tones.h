#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the phone cart and its screen that carry a meaning, the
/// same in either brightness; other surfaces come from the tokens.
struct CartTones {
  CartTones() = delete;

  static QColor green() { return QColor::fromRgba(0xFF38A169); }
  static QColor red() { return QColor::fromRgba(0xFFEF4444); }
  static QColor amber() { return QColor::fromRgba(0xFFD97706); }
  static QColor amberGround() { return QColor::fromRgba(0xFFFEF3C7); }
  static QColor orange() { return QColor::fromRgba(0xFFEA580C); }
  static QColor orangeGround() { return QColor::fromRgba(0xFFFFEDD5); }
  static QColor greenGround() { return QColor::fromRgba(0xFFDCFCE7); }
  static QColor redGround() { return QColor::fromRgba(0xFFFEE2E2); }
  /// The picture's place on a tile.
  static QColor placeholder() { return QColor::fromRgba(0xFFF3F4F6); }
  static QColor placeholderInk() { return QColor::fromRgba(0xFF9CA3AF); }
  /// The footer's band, dark in either brightness, and its small grey text.
  static QColor footer() { return QColor::fromRgba(0xFF1A202C); }
  static QColor footerMuted() { return QColor::fromRgba(0xFFA0AEC0); }
  static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
};

}  // namespace ui_kit
