#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the terminal's own notices and questions, the same in
/// either brightness.
struct TerminalTones {
  TerminalTones() = delete;

  /// The error notice's ground and the red of a question's destructive answer.
  static QColor danger() { return QColor::fromRgba(0xFFEF4444); }
  /// The green of a bill's positive answer.
  static QColor primary() { return QColor::fromRgba(0xFF38A169); }
};

}  // namespace ui_kit
