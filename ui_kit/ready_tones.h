#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the dishes the kitchen made ready and of the banner that
/// calls for them, the same in either brightness.
struct ReadyTones {
  ReadyTones() = delete;

  /// Only part of the line is ready.
  static QColor partial() { return QColor::fromRgba(0xFFF59E0B); }
  /// The whole line is ready.
  static QColor whole() { return QColor::fromRgba(0xFF10B981); }
  /// The whole line is ready, on the dialog's white table.
  static QColor wholeInTable() { return QColor::fromRgba(0xFF059669); }
  /// The banner's sand body, its border and the brown its sheen leans to.
  static QColor sand() { return QColor::fromRgba(0xFFF3E4C3); }
  static QColor sandBorder() { return QColor::fromRgba(0xFFDCC79A); }
  static QColor sheenBrown() { return QColor::fromRgba(0xFF6B5423); }
  /// The dark ground of the dialog and of the banner's strip.
  static QColor panel() { return QColor::fromRgba(0xFF2B2E33); }
  /// The ink on the banner's sand.
  static QColor sandInk() { return QColor::fromRgba(0xFF3D2E10); }
  /// The border of a tile under the pointer.
  static QColor hover() { return QColor::fromRgba(0xFF38A169); }
  /// The white of the dialog's table, of the ink on its dark ground and of
  /// the banner's sheen.
  static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The dialog's black scrim, 54 % opaque.
  static QColor scrim() { return QColor::fromRgba(0x8A000000); }
};

}  // namespace ui_kit
