#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the queue boards, the same in either brightness: one accent
/// per column and the waiting time's warning colours.
struct QueueTones {
  QueueTones() = delete;

  static QColor newOrders() { return QColor::fromRgba(0xFF3B82F6); }
  static QColor preparing() { return QColor::fromRgba(0xFFF59E0B); }
  static QColor ready() { return QColor::fromRgba(0xFF10B981); }
  static QColor waitWarn() { return QColor::fromRgba(0xFFF59E0B); }
  static QColor waitLate() { return QColor::fromRgba(0xFFEF4444); }
  /// The accents of the queue screen's tabs and of the board launcher's
  /// buttons, by queue kind.
  static QColor dineIn() { return QColor::fromRgba(0xFF38A169); }
  static QColor takeaway() { return QColor::fromRgba(0xFF3182CE); }
  static QColor delivery() { return QColor::fromRgba(0xFF9F7AEA); }
  /// The words and marks laid on an accent.
  static QColor onAccent() { return QColor::fromRgba(0xFFFFFFFF); }
  /// Red of the board launcher's missing address and the look sheet's reset.
  static QColor alert() { return QColor::fromRgba(0xFFEF4444); }
  /// What the accent is laid on the column's header with.
  static double headerTint(bool dark) { return dark ? 0.22 : 0.12; }
};

}  // namespace ui_kit
