#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of an order's action sheet: the delivery platforms' purple,
/// the red of giving an order up and the grey ground of the customer.
struct OrderActionTones {
  static QColor platform() { return QColor::fromRgba(0xFF7E22CE); }
  static QColor platformGround() { return QColor::fromRgba(0xFFFAF5FF); }
  static QColor platformText() { return QColor::fromRgba(0xFF581C87); }
  static QColor cancel() { return QColor::fromRgba(0xFFB91C1C); }
  static QColor customerGround() { return QColor::fromRgba(0xFFF1F5F9); }
};

}  // namespace ui_kit
