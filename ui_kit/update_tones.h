#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the update banner and of the version pill, the same in
/// either brightness.
struct UpdateTones {
  UpdateTones() = delete;

  /// The banner's strip, and the Install box's label and spinner on white.
  static QColor banner() { return QColor::fromRgba(0xFF16A34A); }
  /// What stands on the strip: its icon, text and close mark, and the box.
  static QColor onBanner() { return QColor::fromRgba(0xFFFFFFFF); }

  /// The version pill: a dark glass with a hairline, a live green dot with a
  /// glow fading out, and a light text.
  static QColor pillBorder() { return QColor::fromRgba(0x2EFFFFFF); }
  static QColor pillFill() { return QColor::fromRgba(0x960F172A); }
  static QColor liveDot() { return QColor::fromRgba(0xFF22C55E); }
  static QColor liveGlow() { return QColor::fromRgba(0x8C22C55E); }
  static QColor liveGlowEnd() { return QColor::fromRgba(0x0022C55E); }
  static QColor pillText() { return QColor::fromRgba(0xFFF1F5F9); }
};

}  // namespace ui_kit
