#pragma once

#include <QColor>

#include "ui_kit/app_color_tokens.h"

namespace ui_kit {

/// The colours of the desktop receipt column that carry a meaning: light
/// values, with the dark theme's where they differ; other dark surfaces come
/// from the tokens.
struct ReceiptTones {
  ReceiptTones() = delete;

  static QColor green() { return QColor::fromRgba(0xFF38A169); }
  static QColor blue() { return QColor::fromRgba(0xFF1D4ED8); }
  static QColor red() { return QColor::fromRgba(0xFFEF4444); }
  static QColor slate() { return QColor::fromRgba(0xFF64748B); }
  static QColor grey() { return QColor::fromRgba(0xFF94A3B8); }
  static QColor amberInk() { return QColor::fromRgba(0xFFB45309); }
  static QColor amberBright() { return QColor::fromRgba(0xFFFCD34D); }
  /// The pale amber of the order note, 60 % opaque.
  static QColor noteGround() { return QColor::fromRgba(0x99FFFBEB); }
  static QColor border() { return QColor::fromRgba(0xFFCBD5E1); }
  static QColor groupRule() { return QColor::fromRgba(0xFFE2E8F0); }
  static QColor lineRule() { return QColor::fromRgba(0xFFEEF2F6); }
  static QColor subtotalGround() { return QColor::fromRgba(0xFFF1F5F9); }
  static QColor takeawayBannerInk() { return QColor::fromRgba(0xFF2F855A); }

  static QColor selectedGround(Brightness b) {
    return QColor::fromRgba(b == Brightness::dark ? 0xFF065F46 : 0xFFF0FDF4);
  }
  static QColor selectedInk(Brightness b) {
    return QColor::fromRgba(b == Brightness::dark ? 0xFF68D391 : 0xFF14532D);
  }
  static QColor activeGuestGround(Brightness b) {
    return QColor::fromRgba(b == Brightness::dark ? 0xFF065F46 : 0xFFDCFCE7);
  }
  static QColor takeawayGround() { return QColor::fromRgba(0xFFFAF5FF); }
  static QColor takeawayBar() { return QColor::fromRgba(0xFF9F7AEA); }
  static QColor takeawayInk(Brightness b) {
    return QColor::fromRgba(b == Brightness::dark ? 0xFFE9D5FF : 0xFF6B21A8);
  }
  static QColor neutralGround() { return QColor::fromRgba(0xFFF8FAFC); }
  /// The secondary text: slate in the light theme, the tokens' in the dark.
  static QColor secondary(const AppColorTokens& tokens) {
    return tokens.brightness == Brightness::dark ? tokens.textSecondary : slate();
  }
};

}  // namespace ui_kit
