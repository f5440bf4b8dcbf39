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
};

}  // namespace ui_kit
