#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the reports screen, its sections and its orders tab, the
/// same in either brightness.
struct ReportScreenTones {
  ReportScreenTones() = delete;

  static QColor revenue() { return QColor::fromRgba(0xFF38A169); }
  static QColor ink() { return QColor::fromRgba(0xFF0F172A); }
  static QColor cancelled() { return QColor::fromRgba(0xFFDC2626); }
  /// The tab bar's selected label and indicator, the print button, the
  /// export button.
  static QColor accent() { return QColor::fromRgba(0xFF38A169); }
  static QColor tabIdle() { return QColor::fromRgba(0xFF64748B); }
  /// The desktop layout's ground.
  static QColor desktopGround() { return QColor::fromRgba(0xFFF1F5F9); }
  /// The mobile header band.
  static QColor headerBand() { return QColor::fromRgba(0xFF1E293B); }
  static QColor onHeaderBand() { return QColor::fromRgba(0xFFFFFFFF); }
  static QColor cardBorder() { return QColor::fromRgba(0xFFE2E8F0); }
  static QColor error() { return QColor::fromRgba(0xFFDC2626); }

  static QColor completedGround() { return QColor::fromRgba(0xFFDCFCE7); }
  static QColor completedInk() { return QColor::fromRgba(0xFF15803D); }
  static QColor cancelledGround() { return QColor::fromRgba(0xFFFEE2E2); }
  static QColor cancelledInk() { return QColor::fromRgba(0xFFB91C1C); }
  static QColor otherGround() { return QColor::fromRgba(0xFFE0E7FF); }
  static QColor otherInk() { return QColor::fromRgba(0xFF3730A3); }
};

}  // namespace ui_kit
