#pragma once

#include <QColor>

namespace ui_kit {

/// The fill and the text of a small badge on an order.
struct BadgeTone {
  QColor background;
  QColor foreground;
};

/// The badges of an order's source and fiscal state, the same in either
/// brightness; a source and a state of one hue share its tone.
struct OrderBadgeTones {
  OrderBadgeTones() = delete;

  static BadgeTone purple() { return tone(0xFFF3E8FF, 0xFF7E22CE); }
  static BadgeTone sky() { return tone(0xFFE0F2FE, 0xFF0369A1); }
  static BadgeTone amber() { return tone(0xFFFEF3C7, 0xFFB45309); }
  static BadgeTone green() { return tone(0xFFDCFCE7, 0xFF15803D); }
  static BadgeTone red() { return tone(0xFFFEE2E2, 0xFFB91C1C); }
  static BadgeTone blue() { return tone(0xFFDBEAFE, 0xFF1D4ED8); }
  static BadgeTone grey() { return tone(0xFFF3F4F6, 0xFF374151); }

 private:
  static BadgeTone tone(QRgb background, QRgb foreground) {
    return {QColor::fromRgba(background), QColor::fromRgba(foreground)};
  }
};

}  // namespace ui_kit
