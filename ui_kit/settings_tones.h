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
  /// A switch's knob, on or off.
  static QColor switchKnob() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The window-mode button: a dark tile with a white icon, or a floating
  /// white round button with a dark icon.
  static QColor modeTile() { return QColor::fromRgba(0xFF374151); }
  static QColor modeTileIcon() { return QColor::fromRgba(0xFFFFFFFF); }
  static QColor floatingButton() { return QColor::fromRgba(0xFFFFFFFF); }
  static QColor floatingIcon() { return QColor::fromRgba(0xFF111827); }
};

}  // namespace ui_kit
