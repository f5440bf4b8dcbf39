#pragma once

#include <QColor>

#include "ui_kit/status_tones.h"

namespace ui_kit {

/// The colours of the screens' header bar, the same in either brightness.
struct HeaderTones {
  HeaderTones() = delete;

  /// The icons and words of the cells.
  static QColor ink() { return QColor::fromRgba(0xFF475569); }
  /// A tool that cannot be tapped.
  static QColor idleTool() { return QColor::fromRgba(0xFF94A3B8); }
  static QColor activeBill() { return QColor::fromRgba(0xFF15803D); }
  /// The faint green behind the open bill and under a positive tool.
  static QColor greenWash() { return QColor::fromRgba(0xFFF0FDF4); }
  /// Under a dangerous tool.
  static QColor redWash() { return QColor::fromRgba(0xFFFEF2F2); }
  /// Under any other cell.
  static QColor hover() { return QColor::fromRgba(0xFFF8FAFC); }
  static QColor selectedTab() { return StatusTones::actionGreen(); }
  static QColor selectedTabInk() { return QColor::fromRgba(0xFFFFFFFF); }
};

}  // namespace ui_kit
