#pragma once

#include <array>

#include <QColor>

namespace ui_kit {

/// The soft letter card that stands where a product has no picture yet.
struct PlaceholderPalette {
  QColor gradientStart;
  QColor gradientEnd;
  QColor accent;
  QColor letter;
};

/// The colours of the menu: product cards and tiles, stock marks and the
/// category selector, the same in either brightness.
struct MenuTones {
  MenuTones() = delete;

  /// Hover and selection, the tiles' border under the pointer.
  static QColor accent() { return QColor::fromRgba(0xFF38A169); }
  /// A tile's press highlight.
  static QColor pressed() { return QColor::fromRgba(0x2638A169); }
  /// The price and plus button of a card without a picture.
  static QColor emerald() { return QColor::fromRgba(0xFF059669); }
  /// The stock badge on a card: in stock, and none left.
  static QColor stockBadge() { return QColor::fromRgba(0xB8000000); }
  static QColor stockOut() { return QColor::fromRgba(0xFFEF4444); }
  /// The stock chip of a tile: text and ground, in stock and none left.
  static QColor stockChipText() { return QColor::fromRgba(0xFF475569); }
  static QColor stockChipGround() { return QColor::fromRgba(0xFFF1F5F9); }
  static QColor stockOutChipText() { return QColor::fromRgba(0xFFDC2626); }
  static QColor stockOutChipGround() { return QColor::fromRgba(0xFFFEE2E2); }
  /// The ground of a picture while it loads.
  static QColor pictureGround() { return QColor::fromRgba(0xFFF3F4F6); }
  /// The category tiles' ground and border in the light theme.
  static QColor tileGround() { return QColor::fromRgba(0xFFF8FAFC); }
  static QColor tileBorder() { return QColor::fromRgba(0xFFCBD5E1); }
  /// A failure to load the menu or to sync it: its text, and its ground
  /// at about 11 %.
  static QColor error() { return QColor::fromRgba(0xFFEF4444); }
  static QColor errorGround() { return QColor::fromRgba(0x1CEF4444); }
  /// The veil over a bill frozen for payment, its card, the card's text and
  /// its mark.
  static QColor frozenVeil() { return QColor::fromRgba(0x8C0F172A); }
  static QColor frozenCard() { return QColor::fromRgba(0xFFFFFFFF); }
  static QColor frozenText() { return QColor::fromRgba(0xFF0F172A); }
  static QColor frozenMark() { return QColor::fromRgba(0xFFF59E0B); }
  /// Text on a filled accent, as on a chosen chip or the sync button.
  static QColor onAccent() { return QColor::fromRgba(0xFFFFFFFF); }
  /// The shimmer's band over the loading placeholders: its edges and its
  /// light middle.
  static QColor shimmerEdge() { return QColor::fromRgba(0xFFE5E7EB); }
  static QColor shimmerMiddle() { return QColor::fromRgba(0xFFF3F4F6); }
  /// A loading placeholder box.
  static QColor skeleton() { return QColor::fromRgba(0xFFE5E7EB); }

  /// Green, amber, blue, pink, purple, orange, in that order.
  static const std::array<PlaceholderPalette, 6>& placeholders() {
    static const std::array<PlaceholderPalette, 6> palettes{{
        {QColor::fromRgba(0xFFF0FDF4), QColor::fromRgba(0xFFDCFCE7), QColor::fromRgba(0xFF22C55E),
         QColor::fromRgba(0xFF166534)},
        {QColor::fromRgba(0xFFFFFBEB), QColor::fromRgba(0xFFFEF3C7), QColor::fromRgba(0xFFF59E0B),
         QColor::fromRgba(0xFF92400E)},
        {QColor::fromRgba(0xFFEFF6FF), QColor::fromRgba(0xFFDBEAFE), QColor::fromRgba(0xFF3B82F6),
         QColor::fromRgba(0xFF1E40AF)},
        {QColor::fromRgba(0xFFFDF2F8), QColor::fromRgba(0xFFFCE7F3), QColor::fromRgba(0xFFEC4899),
         QColor::fromRgba(0xFF9D174D)},
        {QColor::fromRgba(0xFFFAF5FF), QColor::fromRgba(0xFFF3E8FF), QColor::fromRgba(0xFFA855F7),
         QColor::fromRgba(0xFF6B21A8)},
        {QColor::fromRgba(0xFFFFF7ED), QColor::fromRgba(0xFFFFEDD5), QColor::fromRgba(0xFFF97316),
         QColor::fromRgba(0xFF9A3412)},
    }};
    return palettes;
  }
};

}  // namespace ui_kit
