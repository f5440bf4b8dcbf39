#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the shell's own chrome, the same in either brightness.
struct ShellTones {
  ShellTones() = delete;

  /// The phone's current tab and its round new-order button.
  static QColor mobileAccent() { return QColor::fromRgba(0xFF38A169); }
  /// What is drawn on that accent.
  static QColor onMobileAccent() { return QColor::fromRgba(0xFFFFFFFF); }
};

}  // namespace ui_kit
