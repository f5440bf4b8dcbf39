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
  /// The ground of the phone's bar and footer.
  static QColor mobileBar() { return QColor::fromRgb(0x1A202C); }
  /// The phone bar's raised buttons.
  static QColor mobileBarButton() { return QColor::fromRgb(0x2D3748); }
  /// The ink of the tools on the phone's dark bar.
  static QColor onMobileBar() { return QColor::fromRgb(0xFFFFFF); }
  /// The read-only strip above the receipt of an order the employee may not change.
  static QColor readOnly() { return QColor::fromRgb(0xF59E0B); }
};

}  // namespace ui_kit
