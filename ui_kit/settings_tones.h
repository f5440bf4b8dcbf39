#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the settings page, the same in either brightness.
struct SettingsTones {
  SettingsTones() = delete;

  /// The icon in a section card's header.
  static QColor cardIcon() { return QColor::fromRgba(0xFF38A169); }
  /// A switch that is on, a chosen chip's border and text.
  static QColor accent() { return QColor::fromRgba(0xFF38A169); }
  /// A chosen chip's fill.
  static QColor accentTint() { return QColor::fromRgba(0x2638A169); }
  /// A device that answers, and one that does not.
  static QColor connected() { return QColor::fromRgba(0xFF10B981); }
  static QColor disconnected() { return QColor::fromRgba(0xFFF59E0B); }
  /// The bar of an action that could not start.
  static QColor failureBar() { return QColor::fromRgba(0xFFEF4444); }
};

}  // namespace ui_kit
