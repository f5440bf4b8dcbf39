#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the menu settings panel, the same in either brightness: it
/// edits the look of every screen and keeps one look of its own.
struct MenuSettingsTones {
  MenuSettingsTones() = delete;

  static QColor accent() { return QColor::fromRgba(0xFF38A169); }
  static QColor danger() { return QColor::fromRgba(0xFFEF4444); }
  /// Black at 20 % behind the panel.
  static QColor barrier() { return QColor::fromRgba(0x33000000); }
  static QColor surface() { return QColor::fromRgba(0xFFFFFFFF); }
  static QColor text() { return QColor::fromRgba(0xFF1F2937); }
  static QColor muted() { return QColor::fromRgba(0xFF6B7280); }
  static QColor chip() { return QColor::fromRgba(0xFFF1F5F9); }
  static QColor track() { return QColor::fromRgba(0xFFE2E8F0); }
  static QColor border() { return QColor::fromRgba(0xFFCBD5E1); }
  static QColor pinnedBg() { return QColor::fromRgba(0xFFF0FDF4); }
  static QColor unpinnedBg() { return QColor::fromRgba(0xFFF8FAFC); }
};

}  // namespace ui_kit
