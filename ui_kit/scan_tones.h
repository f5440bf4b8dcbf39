#pragma once

#include <QColor>

namespace ui_kit {

/// The camera pages: white on black, an aiming frame in bright green.
struct ScanTones {
  static QColor page() { return QColor::fromRgba(0xFF000000); }
  static QColor ink() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The hint over the picture: white at 90 %.
  static QColor hint() { return QColor::fromRgba(0xE6FFFFFF); }
  static QColor frame() { return QColor::fromRgba(0xFF69F0AE); }
};

}  // namespace ui_kit
