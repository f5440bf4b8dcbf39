#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the floor plan's hall, its sidebar, its cards and its table
/// look panel, the same in either brightness. A table's own fill and text
/// colours are the settings' stored values, not tokens.
struct HallTones {
  HallTones() = delete;

  static QColor canvas() { return QColor::fromRgba(0xFFE9EDF2); }
  /// The hall's green: a chosen chip, a sidebar count, a slider's thumb.
  static QColor green() { return QColor::fromRgba(0xFF38A169); }
  static QColor focusGreen() { return QColor::fromRgba(0xFF16A34A); }
  static QColor deepGreen() { return QColor::fromRgba(0xFF15803D); }
  static QColor paleGreen() { return QColor::fromRgba(0xFFF0FDF4); }
  static QColor guestBorder() { return QColor::fromRgba(0xFF86EFAC); }
  static QColor avatar() { return QColor::fromRgba(0xFFDCFCE7); }
  static QColor activeFilter() { return QColor::fromRgba(0xFF0F172A); }
  static QColor ink() { return QColor::fromRgba(0xFF0F172A); }
  static QColor red() { return QColor::fromRgba(0xFFEF4444); }
  static QColor amber() { return QColor::fromRgba(0xFFF59E0B); }
  static QColor blue() { return QColor::fromRgba(0xFF3B82F6); }
  static QColor infoBar() { return QColor::fromRgba(0xFF334155); }
  static QColor occupancyBackground() { return QColor::fromRgba(0xFFEFF6FF); }
  static QColor occupancyBorder() { return QColor::fromRgba(0xFFBFDBFE); }
  static QColor occupancyAccent() { return QColor::fromRgba(0xFF2563EB); }
  static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }

  /// The sidebar's frame, its row lines and its unchosen counts.
  static QColor sidebarBorder() { return QColor::fromRgba(0xFFD8DEE6); }
  static QColor rowLine() { return QColor::fromRgba(0xFFE5E7EB); }
  static QColor counter() { return QColor::fromRgba(0xFFF1F5F9); }
  static QColor counterText() { return QColor::fromRgba(0xFF475569); }

  /// A desk card's hover shadow and its kitchen chips.
  static QColor hoverShadow() { return QColor::fromRgba(0x1F0F172A); }
  static QColor partlyReadyText() { return QColor::fromRgba(0xFF059669); }
  static QColor allReadyChip() { return QColor::fromRgba(0xFF10B981); }

  /// Black at 15 % behind the table look panel.
  static QColor panelBarrier() { return QColor::fromRgba(0x26000000); }
};

}  // namespace ui_kit
