#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the reservation screens that the theme's tokens do not
/// give, the same in either brightness.
struct ReservationTones {
  ReservationTones() = delete;

  /// Text and marks on a filled accent: the chosen table, the primary
  /// actions, a disabled primary action.
  static QColor onAccent() { return QColor::fromRgba(0xFFFFFFFF); }
};

}  // namespace ui_kit
