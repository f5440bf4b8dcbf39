#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the reports' X-report band, the same in either brightness.
struct ReportTones {
  ReportTones() = delete;

  /// The band's dark ground.
  static QColor bandGround() { return QColor::fromRgba(0xFF1E293B); }
  /// The band's hint: white at 72 %.
  static QColor bandHint() { return QColor::fromRgba(0xB8FFFFFF); }
  /// The print cell's icon and label; at 40 % while it has no action.
  static QColor cellInk() { return QColor::fromRgba(0xFFE2E8F0); }
  static QColor cellInkOff() { return QColor::fromRgba(0x66E2E8F0); }
  /// The export's notices: a failure, and a report made.
  static QColor exportFailed() { return QColor::fromRgba(0xFFEF4444); }
  static QColor exportDone() { return QColor::fromRgba(0xFF38A169); }
  /// The notice's action, on either ground.
  static QColor exportAction() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The words of the chosen export format, on its green.
  static QColor chosenFormatInk() { return QColor::fromRgba(0xFFFFFFFF); }
};

}  // namespace ui_kit
