#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the terminal's panels and dialogs that no theme token
/// carries, the same in either brightness.
struct PosModalTones {
  PosModalTones() = delete;

  /// Text and icons laid on a coloured ground (a chosen chip, a green button).
  static QColor onAccent() { return QColor::fromRgba(0xFFFFFFFF); }
  /// Nothing drawn: a ground or a border left out.
  static QColor none() { return QColor::fromRgba(0x00000000); }
  /// The red of a failed load and of a dangerous place of a menu.
  static QColor danger() { return QColor::fromRgba(0xFFEF4444); }
  /// The green of the bill switcher and of the note editor's chips, and the
  /// ground of the switcher's new-bill box.
  static QColor green() { return QColor::fromRgba(0xFF38A169); }
  static QColor greenGround() { return QColor::fromRgba(0xFFF0FFF4); }
  /// The move-to-guest dialog's violet, the ground of a chosen guest and
  /// its edge.
  static QColor guestViolet() { return QColor::fromRgba(0xFF7C3AED); }
  static QColor guestVioletGround() { return QColor::fromRgba(0xFFF5F3FF); }
  static QColor guestVioletEdge() { return QColor::fromRgba(0xFFDDD6FE); }
  /// The move-table dialog's accent.
  static QColor moveBlue() { return QColor::fromRgba(0xFF2563EB); }

  /// A table's tile in the move-table dialog, by the table's status.
  struct TableTile {
    QColor background;
    QColor border;
    QColor name;
    QColor capacity;
  };
  static TableTile occupiedTable() {
    return {QColor::fromRgba(0xFFFEF2F2), QColor::fromRgba(0xFFDC2626),
            QColor::fromRgba(0xFF991B1B), QColor::fromRgba(0xFF9A6A6A)};
  }
  static TableTile reservedTable() {
    return {QColor::fromRgba(0xFFEFF6FF), QColor::fromRgba(0xFF2563EB),
            QColor::fromRgba(0xFF1D4ED8), QColor::fromRgba(0xFF60809F)};
  }
  static TableTile freeTable() {
    return {QColor::fromRgba(0xFFF0FDF4), QColor::fromRgba(0xFF16A34A),
            QColor::fromRgba(0xFF15803D), QColor::fromRgba(0xFF4B7A5E)};
  }
};

}  // namespace ui_kit
