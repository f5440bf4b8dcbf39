#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the kitchen's states on a line or an order and of an
/// order's way to the cloud, the same in either brightness: each badge
/// carries its own fill.
struct KitchenTones {
  KitchenTones() = delete;

  static QColor readyGround() { return QColor::fromRgba(0xFFF0FDF4); }
  static QColor readyInk() { return QColor::fromRgba(0xFF15803D); }
  static QColor readyAccent() { return QColor::fromRgba(0xFF38A169); }
  static QColor cookingGround() { return QColor::fromRgba(0xFFFAF5FF); }
  static QColor cookingInk() { return QColor::fromRgba(0xFF9333EA); }
  static QColor cookingAccent() { return QColor::fromRgba(0xFF9F7AEA); }
  static QColor pendingGround() { return QColor::fromRgba(0xFFF1F5F9); }
  static QColor pendingInk() { return QColor::fromRgba(0xFF475569); }
  static QColor pendingAccent() { return QColor::fromRgba(0xFFCBD5E1); }

  static QColor notInCloudInk() { return QColor::fromRgba(0xFFB45309); }
  static QColor notInCloudGround() { return QColor::fromRgba(0xFFFEF3C7); }
  static QColor inCloudInk() { return QColor::fromRgba(0xFF15803D); }
  static QColor inCloudGround() { return QColor::fromRgba(0xFFDCFCE7); }
  static QColor reconciledInk() { return QColor::fromRgba(0xFF1D4ED8); }
  static QColor reconciledGround() { return QColor::fromRgba(0xFFDBEAFE); }
};

}  // namespace ui_kit
