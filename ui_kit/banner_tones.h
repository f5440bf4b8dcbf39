#pragma once

#include <QColor>

#include "ui_kit/status_tones.h"

namespace ui_kit {

/// The fills of the bars across the top of the till, the same in either
/// brightness: the offline bar by the link's state and the bar that says
/// the till cannot save.
struct BannerTones {
  BannerTones() = delete;

  /// The words and icon on any of them.
  static QColor ink() { return QColor::fromRgba(0xFFFFFFFF); }
  static QColor offline() { return QColor::fromRgba(0xFF374151); }
  static QColor connecting() { return StatusTones::warningAmber(); }
  static QColor noConnection() { return StatusTones::actionRed(); }
  static QColor cannotSave() { return StatusTones::actionRed(); }
};

}  // namespace ui_kit
