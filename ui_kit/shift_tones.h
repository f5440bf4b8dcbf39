#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the shift's chip, its information dialog, the handover
/// question and the stale-shift strip, the same in either brightness.
struct ShiftTones {
  ShiftTones() = delete;

  /// The chip's dot and the light end of the active header.
  static QColor active() { return QColor::fromRgba(0xFF22C55E); }
  /// The dark end of the active header.
  static QColor activeDeep() { return QColor::fromRgba(0xFF16A34A); }
  /// The chip's ground on the dark bar: white at 8 %.
  static QColor chipGround() { return QColor::fromRgba(0x14FFFFFF); }
  /// The handover's warning icon.
  static QColor warning() { return QColor::fromRgba(0xFFF59E0B); }
  /// The handover's explanation.
  static QColor explanation() { return QColor::fromRgba(0xFF4B5563); }
  /// Text and icons on the active header, the chip's ground and the strip.
  static QColor onAccent() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The strip of a shift left open from an earlier day.
  static QColor stale() { return QColor::fromRgba(0xFFEF6C00); }

  /// A figure card's ground and its ink.
  struct Card {
    QColor ground;
    QColor ink;
  };
  static Card orders() { return {QColor::fromRgba(0xFFEFF6FF), QColor::fromRgba(0xFF3B82F6)}; }
  static Card openingCash() { return {QColor::fromRgba(0xFFF8FAFC), QColor::fromRgba(0xFF334155)}; }
  static Card revenue() { return {QColor::fromRgba(0xFFDCFCE7), QColor::fromRgba(0xFF15803D)}; }
};

}  // namespace ui_kit
